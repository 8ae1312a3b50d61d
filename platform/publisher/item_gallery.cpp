/*
 * Builds a centred grid of cards from the item list and tracks which one is selected. Open builds
 * the cards once, then shows the node; a tap goes through the card's button to Select, which
 * redraws the outlines and raises the event. cards_ and items share one index, so once the cards
 * exist, items must keep its order; entries added later get no card.
 */
#include "platform/publisher/item_gallery.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_image.h"

namespace plat {
namespace {

RectTransform& Place(Node& n, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
  auto* rt = n.GetComponent<RectTransform>();
  if (!rt) rt = &n.AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(offset);
  return *rt;
}

// The parent needs its RectTransform beforehand, since its width is read unchecked; Build places
// the card first for that reason. A 300-wide card and size 40 give a box of 276 by 52.
Label& Text(Scene& s, Node& parent, const char* name, const std::string& text, float size, glm::vec2 offset,
            glm::vec4 colour, bool bold) {
  Node& n = s.CreateNode(name, &parent);
  Place(n, {0.5f, 0.f}, {parent.GetComponent<RectTransform>()->sizeDelta().x - 24.f, size * 1.3f}, offset);
  auto& l = n.AddComponent<Label>();
  l.text = text;
  l.fontSize = size;
  l.bold = bold;
  l.color = colour;
  l.bestFit = true;
  l.wrap = false;
  return l;
}

}  // namespace

void ItemGallery::Open() {
  if (!built_) Build();
  open_ = true;
  node().SetActive(true);
  ShowSelection();
}

void ItemGallery::Close() {
  open_ = false;
  // Cleared before ShowSelection so that the outlines go too. No event is raised for this.
  selected_ = -1;
  ShowSelection();
  node().SetActive(false);
}

void ItemGallery::OnDestroy() {
  for (auto& c : cards_) c.button->onClick.Unsubscribe(this);
}

void ItemGallery::Build() {
  built_ = true;
  Scene& s = scene();
  const int cols = std::max(1, columns);
  // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (static_cast<int>(items.size()) + cols - 1) / cols;
  const float width = cols * cardSize.x + (cols - 1) * spacing;
  const float height = rows * cardSize.y + std::max(0, rows - 1) * spacing;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const GalleryItem& item = items[i];
    const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    Node& card = s.CreateNode("Card " + item.id, &node());
    // Offsets run from the grid's centre to the card's centre, with y falling row by row. With 7
    // items at the default sizes the grid is 972 by 1212, and item 4 (column 1, row 1) lands at
    // -486 + 150 + 336 = 0 and 606 - 190 - 416 = 0.
    const glm::vec2 offset(-width * 0.5f + cardSize.x * 0.5f + col * (cardSize.x + spacing),
                           height * 0.5f - cardSize.y * 0.5f - row * (cardSize.y + spacing));
    Place(card, {0.5f, 0.5f}, cardSize, offset);
    auto& frame = card.AddComponent<UIImage>();
    frame.shape = ImageShape::RoundedRectangle;
    frame.cornerRadius = 28.f;
    frame.color = cardColour;
    frame.outlineColor = selectedOutline;

    Node& swatch = s.CreateNode("Swatch", &card);
    Place(swatch, {0.5f, 1.f}, {cardSize.x * 0.55f, cardSize.x * 0.55f}, {0.f, -cardSize.x * 0.36f});
    auto& disc = swatch.AddComponent<UIImage>();
    disc.shape = ImageShape::Circle;
    disc.color = item.colour;
    disc.raycastTarget = false;

    Text(s, card, "Title", item.title, 40.f, {0.f, 112.f}, textColour, true);
    Node& coin = s.CreateNode("Coin", &card);
    Place(coin, {0.5f, 0.f}, {44.f, 44.f}, {-56.f, 50.f});
    auto& coinImage = coin.AddComponent<UIImage>();
    coinImage.shape = ImageShape::Coin;
    coinImage.color = {0.98f, 0.78f, 0.20f, 1.f};
    coinImage.raycastTarget = false;
    Label& price = Text(s, card, "Price", std::to_string(item.price), 40.f, {24.f, 50.f}, textColour, true);
    // Text made this box nearly as wide as the card; it is narrowed to sit beside the coin.
    price.rectTransform().SetSizeDelta({120.f, 52.f});

    auto& button = card.AddComponent<Button>();
    button.targetGraphic = &frame;
    // The handler captures its own copy of the id, so it holds no reference into items.
    const std::string id = item.id;
    button.onClick.Subscribe(this, [this, id] { Select(id); });
    cards_.push_back(Card{&card, &frame, &button});
  }
}

bool ItemGallery::Select(const std::string& itemId) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].id == itemId) {
      // The selection and outlines are updated before the event, so listeners can already call
      // SelectedItem. With duplicate ids the first item is chosen.
      selected_ = static_cast<int>(i);
      ShowSelection();
      OnItemSelected.Raise(items[i]);
      return true;
    }
  return false;
}

const GalleryItem* ItemGallery::SelectedItem() const {
  // The upper bound covers items having shrunk since the selection was made.
  return selected_ >= 0 && selected_ < static_cast<int>(items.size()) ? &items[static_cast<std::size_t>(selected_)]
                                                                      : nullptr;
}

Node* ItemGallery::CardOf(const std::string& itemId) const {
  for (std::size_t i = 0; i < items.size() && i < cards_.size(); ++i)
    if (items[i].id == itemId) return cards_[i].node;
  return nullptr;
}

void ItemGallery::ShowSelection() {
  for (std::size_t i = 0; i < cards_.size(); ++i)
    cards_[i].frame->outlineWidth = static_cast<int>(i) == selected_ ? 10.f : 0.f;
}

}  // namespace plat
