/*
 * Writes text and sprite keys through references looked up at each call, so callers need no null
 * checks of their own.
 */
#include "ui/widgets/widget_util.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace brindlemark {

void WidgetUtil::SetText(const brindle::Ref<brindle::Text>& text, const std::string& value) {
    if (brindle::Text* t = text.Get()) t->SetText(value);
}

void WidgetUtil::SetSprite(const brindle::Ref<brindle::Image>& image, const std::string& spriteKey) {
    if (spriteKey.empty()) return;
    if (brindle::Image* i = image.Get()) i->SpriteKey = spriteKey;
}

}  // namespace brindlemark
