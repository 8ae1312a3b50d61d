#pragma once
// Text of the board's labels (prices, level, a unit's level). The labels are
// plain scene nodes carrying the UI toolkit's text component; the board only
// ever writes and reads their text, so that is all this knows about them.
#include <string>

namespace plat {
class Node;
}

// Writes `text` into the label on `node`; nothing happens without a node.
void SetLabelText(plat::Node* node, const std::string& text);
// The label's text, empty without a node or label.
std::string LabelText(const plat::Node* node);
