#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "display/SaveOffer.h"

// The picture formats the chart is saved in, by name: what a file's extension names, and what
// the save dialogs offer. The Qt window writes PNG, SVG (vectors) and PDF; the Windows window
// writes PNG and EMF (the Windows metafile, vectors that Windows programs paste and print).

namespace msapprox {

enum class TImageFormat { Png, Svg, Pdf, Emf };

// The formats each window offers, in the order its save dialog lists them.
inline constexpr TImageFormat kPortableImageFormats[] = {TImageFormat::Png, TImageFormat::Svg,
                                                         TImageFormat::Pdf};
inline constexpr TImageFormat kWindowsImageFormats[] = {TImageFormat::Png, TImageFormat::Emf};

// The save dialog's caption and the file name it proposes.
inline constexpr std::string_view kImageDialogCaption = "Сохранить изображение";
inline constexpr std::string_view kDefaultImageName = "график.png";

// The extension of a format, without the dot: "png", "svg", "pdf", "emf".
std::string_view ImageFormatSuffix(TImageFormat format);
// The save dialog's text for the type, "Изображение PNG (*.png)" and the like.
std::string_view ImageFormatFilter(TImageFormat format);

// The save dialog's offer for `formats`: its caption, a type a format in their order and the
// proposed name; the type of the file given back is formats[Type].
TSaveOffer ImageSaveOffer(std::span<const TImageFormat> formats);

// The format among `offered` that a file name's extension names (in any case of its ASCII
// letters), if any: the part of the name's last component (after the last "/" or "\") after its
// last ".".
std::optional<TImageFormat> ImageFormatOfName(std::string_view path,
                                              std::span<const TImageFormat> offered);

}  // namespace msapprox
