/*
 * Keeps pictures as key and file pairs, searched from the front by exact key, and reports each
 * add() as a change of Images.
 */
#include "ui/image_list.h"

namespace ui {

ImageList::ImageList(Form& form, std::string name, int index)
    : Control(form, std::move(name), index, ControlKind::ImageList) {}

void ImageList::add(std::string key, std::string file) {
    for (Image& image : images_) {
        if (image.key == key) {
            // Replaced in place, so count and order stay the same and no key occurs twice.
            image.file = std::move(file);
            changed(Property::Images);
            return;
        }
    }
    images_.push_back(Image{std::move(key), std::move(file)});
    changed(Property::Images);
}

bool ImageList::has(const std::string& key) const {
    for (const Image& image : images_) {
        if (image.key == key) return true;
    }
    return false;
}

std::string ImageList::file(const std::string& key) const {
    for (const Image& image : images_) {
        if (image.key == key) return image.file;
    }
    return {};
}

}  // namespace ui
