/*
 * Checks that the program's icon loads and offers at least the 16 by 16 and 64 by 64 sizes.
 */
#include <gtest/gtest.h>

#include "ui/resources/app_icon.h"

namespace tamberlin::ui {
namespace {

TEST(AppIcon, CarriesTheMenuIconInSeveralSizes) {
  const QIcon icon = tamberlinIcon();
  ASSERT_FALSE(icon.isNull());
  const QList<QSize> sizes = icon.availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(16, 16)));
  EXPECT_TRUE(sizes.contains(QSize(64, 64)));
}

}  // namespace
}  // namespace tamberlin::ui
