/*
 * Builds the window's fonts from family names and registers substitutes, which Qt consults when it
 * resolves a family that is not installed.
 */
#include "ui/qt/common/Fonts.h"

#include <QStringList>

namespace {

QFont PixelFont(const QString& family) {
  QFont font(family);
  font.setPixelSize(15);
  font.setWeight(QFont::Normal);
  font.setStyle(QFont::StyleNormal);
  return font;
}

void AddSubstitution(const QString& family, const QString& standIn) {
  // Substitutes already registered for the family stay in its list; this one joins them only if
  // absent.
  if (!QFont::substitutes(family).contains(standIn)) QFont::insertSubstitution(family, standIn);
}

}  // namespace

QFont WindowFont() {
  return PixelFont(QStringLiteral("Arial"));
}

QFont InputFont() {
  return PixelFont(QStringLiteral("Comic Sans MS"));
}

void InstallFontSubstitutions() {
  AddSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  AddSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
}
