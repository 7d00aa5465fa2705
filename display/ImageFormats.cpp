/*
 * Ties each picture format to its extension and dialog text through one table, kNames.
 * ImageSaveOffer reads the table to fill a save dialog, and ImageFormatOfName goes the other way,
 * from a typed file name back to a format. Both work on the caller's list of formats, so a format
 * outside that list is neither offered nor recognised.
 */
#include "display/ImageFormats.h"

#include <algorithm>
#include <string>

namespace msapprox {

namespace {

struct TFormatName {
  TImageFormat Format;
  std::string_view Suffix;
  std::string_view Filter;
};

constexpr TFormatName kNames[] = {
    {TImageFormat::Png, "png", "Изображение PNG (*.png)"},
    {TImageFormat::Svg, "svg", "Векторный рисунок SVG (*.svg)"},
    {TImageFormat::Pdf, "pdf", "Документ PDF (*.pdf)"},
    {TImageFormat::Emf, "emf", "Метафайл EMF (*.emf)"},
};

const TFormatName& NameOf(TImageFormat format) {
  for (const TFormatName& name : kNames)
    if (name.Format == format) return name;
  // Reached only for a value without a table row, which is then treated as PNG.
  return kNames[0];
}

// Bytes outside A to Z pass unchanged, so the result does not depend on the locale and UTF-8
// sequences stay intact.
char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace

std::string_view ImageFormatSuffix(TImageFormat format) {
  return NameOf(format).Suffix;
}

std::string_view ImageFormatFilter(TImageFormat format) {
  return NameOf(format).Filter;
}

TSaveOffer ImageSaveOffer(std::span<const TImageFormat> formats) {
  TSaveOffer offer{std::string(kImageDialogCaption), {}, std::string(kDefaultImageName)};
  for (const TImageFormat format : formats)
    offer.Types.push_back(
        {std::string(ImageFormatSuffix(format)), std::string(ImageFormatFilter(format))});
  return offer;
}

std::optional<TImageFormat> ImageFormatOfName(std::string_view path,
                                              std::span<const TImageFormat> offered) {
  // The folders are cut off first, so that a dot in one is not taken for an extension: "a.b/plot"
  // names no format.
  const auto slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  // For "plot." this is empty and matches no format; for "plot.svg.PNG" it is "PNG", which matches
  // Png.
  const std::string_view suffix = name.substr(dot + 1);
  for (const TImageFormat format : offered) {
    if (EqualIgnoringAsciiCase(suffix, ImageFormatSuffix(format))) return format;
  }
  return std::nullopt;
}

}  // namespace msapprox
