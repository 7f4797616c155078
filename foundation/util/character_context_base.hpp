#pragma once

namespace brindlemark {

class ICharacterView;

/// Base of the contexts of character and walker state machines: the character's view and its state data.
template <class TData>
class CharacterContextBase {
public:
    /// characterView belongs to the character that owns the machine and outlives the context.
    explicit CharacterContextBase(ICharacterView* characterView) : CharacterView(characterView) {}

    ICharacterView* CharacterView;
    TData Data{};
};

}  // namespace brindlemark
