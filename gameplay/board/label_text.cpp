#include "gameplay/board/label_text.h"

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/gui/label.h"

namespace {

// Keeps the text of a label node that has no text component (yet): a unit's
// level tag, say, before the screens give it one.
class LabelTextHolder : public plat::Component {
 public:
  std::string text;
};

}  // namespace

void SetLabelText(plat::Node* node, const std::string& text) {
  if (!node) return;
  if (auto* label = node->GetComponent<plat::Label>()) {
    label->SetText(text);
    return;
  }
  auto* holder = node->GetComponent<LabelTextHolder>();
  if (!holder) holder = &node->AddComponent<LabelTextHolder>();
  holder->text = text;
}

std::string LabelText(const plat::Node* node) {
  if (!node) return {};
  if (auto* label = node->GetComponent<plat::Label>()) return label->text;
  auto* holder = node->GetComponent<LabelTextHolder>();
  return holder ? holder->text : std::string{};
}
