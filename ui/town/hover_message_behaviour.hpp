#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/ui/backstack_handler_behaviour.hpp"

namespace brindle {
class Container;
class Text;
}  // namespace brindle

namespace brindlemark {

class UiService;

/// A message screen with a title and a description; its back button closes it.
class HoverMessageBehaviour : public BackstackHandlerBehaviour, public brindle::IInjectable {
public:
    brindle::Ref<brindle::Text> TitleText;
    brindle::Ref<brindle::Text> DescriptionText;

    void Inject(brindle::Container& container) override;
    /// The service must outlive the screen.
    void Inject(UiService& uiService) { _uiService = &uiService; }

    /// Closes the screen with no result.
    void HandleBackButtonClick();

private:
    UiService* _uiService = nullptr;
};

}  // namespace brindlemark
