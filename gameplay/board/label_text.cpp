#include "gameplay/board/label_text.h"

#include "platform/core/component.h"
#include "platform/core/node.h"

namespace {

// Holds the text until the toolkit's label component takes over.
class LabelTextHolder : public plat::Component {
 public:
  std::string text;
};

}  // namespace

void SetLabelText(plat::Node* node, const std::string& text) {
  if (!node) return;
  auto* holder = node->GetComponent<LabelTextHolder>();
  if (!holder) holder = &node->AddComponent<LabelTextHolder>();
  holder->text = text;
}

std::string LabelText(const plat::Node* node) {
  if (!node) return {};
  auto* holder = node->GetComponent<LabelTextHolder>();
  return holder ? holder->text : std::string{};
}
