// The picture formats by the file name's extension, among those a window offers, with their
// suffixes and the save dialog's texts.
#include <optional>

#include <gtest/gtest.h>

#include "display/ImageFormats.h"

namespace {

using msapprox::TImageFormat;

TEST(ImageFormats, OfTheNamesExtension) {
  struct TCase {
    const char* Name;
    // std::nullopt stands for a name that yields no format from that list, so a suffix only the
    // other list offers counts as unknown: .svg gives Svg among the portable formats and nothing
    // among the Windows ones.
    std::optional<TImageFormat> Portable, Windows;
  };
  const TCase cases[] = {
      {"a/chart.png", TImageFormat::Png, TImageFormat::Png},
      {"CHART.SVG", TImageFormat::Svg, std::nullopt},
      {"chart.v2.Pdf", TImageFormat::Pdf, std::nullopt},
      {"C:\\Документы\\график.EMF", std::nullopt, TImageFormat::Emf},
      {"chart", std::nullopt, std::nullopt},
      {"chart.jpg", std::nullopt, std::nullopt},
      {"chart.", std::nullopt, std::nullopt},
      {"out.svg/chart", std::nullopt, std::nullopt},
      {"out.png\\chart", std::nullopt, std::nullopt},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(msapprox::ImageFormatOfName(c.Name, msapprox::kPortableImageFormats), c.Portable)
        << c.Name;
    EXPECT_EQ(msapprox::ImageFormatOfName(c.Name, msapprox::kWindowsImageFormats), c.Windows)
        << c.Name;
  }
}

TEST(ImageFormats, SuffixesAndDialogTexts) {
  struct TCase {
    TImageFormat Format;
    const char* Suffix;
    const char* Filter;
  };
  const TCase cases[] = {
      {TImageFormat::Png, "png", "Изображение PNG (*.png)"},
      {TImageFormat::Svg, "svg", "Векторный рисунок SVG (*.svg)"},
      {TImageFormat::Pdf, "pdf", "Документ PDF (*.pdf)"},
      {TImageFormat::Emf, "emf", "Метафайл EMF (*.emf)"},
  };
  for (const TCase& c : cases) {
    // EXPECT_EQ compares two plain char pointers by address, so these functions must return a
    // string type that compares by content.
    EXPECT_EQ(msapprox::ImageFormatSuffix(c.Format), c.Suffix);
    EXPECT_EQ(msapprox::ImageFormatFilter(c.Format), c.Filter);
  }
  // Its .png ending is one that both lists accept.
  EXPECT_EQ(msapprox::kDefaultImageName, "график.png");
}

}  // namespace
