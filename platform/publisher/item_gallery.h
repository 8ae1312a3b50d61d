#pragma once
// ItemGallery: a grid of item cards (swatch, title, price) inside its node's
// rectangle. The cards are built the first time it opens; tapping a card
// selects it (outlined) and raises OnItemSelected. Closing hides the gallery
// and forgets the selection.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/publisher/gallery_item.h"

namespace plat {

class Button;
class Label;
class UIImage;

class ItemGallery : public Component {
 public:
  std::vector<GalleryItem> items;
  int columns = 3;
  glm::vec2 cardSize{300.f, 380.f};  // canvas units
  float spacing = 36.f;
  glm::vec4 cardColour{1.f, 1.f, 1.f, 1.f};
  glm::vec4 textColour{0.20f, 0.16f, 0.14f, 1.f};
  glm::vec4 selectedOutline{0.98f, 0.62f, 0.12f, 1.f};

  void Open();
  void Close();
  bool IsOpen() const { return open_; }

  // False for an id the gallery does not hold.
  bool Select(const std::string& itemId);
  const GalleryItem* SelectedItem() const;
  // The card of an item, once built; drivers and tests press it.
  Node* CardOf(const std::string& itemId) const;

  Event<const GalleryItem&> OnItemSelected{"ItemGallery.OnItemSelected"};

 protected:
  void OnDestroy() override;

 private:
  struct Card {
    Node* node = nullptr;
    UIImage* frame = nullptr;
    Button* button = nullptr;
  };
  void Build();
  void ShowSelection();

  std::vector<Card> cards_;
  int selected_ = -1;
  bool built_ = false;
  bool open_ = false;
};

}  // namespace plat
