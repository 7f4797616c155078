#pragma once

namespace brindlemark {

class SquadController;

/// A squad's status widget as the battle zone sees it: the component of the widget's template that follows one
/// squad (its bar, charge and health). The zone hands it the squad right after making the widget.
class ISquadStatusWidget {
public:
    virtual ~ISquadStatusWidget() = default;
    /// squad outlives the widget's use of it: it is disposed only after SquadDestroyedEvent.
    virtual void SetSquad(SquadController& squad) = 0;
};

}  // namespace brindlemark
