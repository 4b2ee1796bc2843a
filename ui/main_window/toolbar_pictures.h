#pragma once
// The toolbar's pictures, drawn at start rather than shipped as image files,
// each with a grey, faint look of its own for a disabled button.
#include <QIcon>

namespace tamberlin::ui {

enum class Picture;

QIcon toolbarPicture(Picture picture);

}  // namespace tamberlin::ui
