#pragma once
// The toolbar's pictures, drawn at start rather than shipped as image files.
#include <QIcon>

namespace tamberlin::ui {

enum class Picture;

QIcon toolbarPicture(Picture picture);

}  // namespace tamberlin::ui
