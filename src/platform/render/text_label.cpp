/*
 * Ties the label's six public fields to the names a TypeBuilder knows them by, through member
 * pointers.
 */
#include "platform/render/text_label.h"

namespace kc {

void TextLabel::describe(TypeBuilder<TextLabel>& t) {
  t.field("text", &TextLabel::text)
      .field("size", &TextLabel::size)
      .field("color", &TextLabel::color)
      .field("outline", &TextLabel::outline)
      .field("outlineWidth", &TextLabel::outlineWidth)
      .field("order", &TextLabel::order);
}

}  // namespace kc
