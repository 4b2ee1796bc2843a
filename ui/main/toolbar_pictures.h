#pragma once
// The toolbar's pictures, drawn at start rather than shipped as image files.
#include <QIcon>

enum class Picture;

QIcon toolbarPicture(Picture picture);
