#pragma once
// The image list: pictures by key, for toolbar buttons. The model keeps the key and the file the
// back-end draws it from; the headless back-end draws nothing.

#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

class ImageList : public Control {
  public:
    ImageList(Form& form, std::string name, int index = -1);

    // Adds an image under a key (design); a key added twice names the later file.
    void add(std::string key, std::string file = {});
    bool has(const std::string& key) const;
    // The file of an image, "" when the key is unknown or has no file.
    std::string file(const std::string& key) const;
    int count() const { return static_cast<int>(images_.size()); }

  protected:
    void resetOwn() override { images_.clear(); }

  private:
    struct Image {
        std::string key;
        std::string file;
    };
    std::vector<Image> images_;
};

}  // namespace ui
