#!/usr/bin/env python3
"""Draws the program icon from one design: msapprox.ico (32 x 32 pixels in 16 colours) here, and
for the desktop the hicolor theme's icons in data/icons: PNGs of 16 to 256 pixels and a scalable
SVG.

On white, between a grey axis and a black frame, the red curve of f(x) = 1/(1 + 16x^4) on
[-1, 1] and in blue its least-squares parabola on that interval, as the window's chart shows
them. The design is laid out on the 32-pixel grid of the .ico, coordinates at pixel centres; the
other sizes scale it. Needs ImageMagick's convert; run it from any folder.
"""
import os
import subprocess

SIZE = 32
PNG_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
HERE = os.path.dirname(os.path.abspath(__file__))
ICONS = os.path.join(HERE, os.pardir, "data", "icons", "hicolor")
NAME = "msapprox"


def f(x):
    return 1.0 / (1.0 + 16.0 * x**4)


# Least-squares parabola of f on [-1, 1] in the Legendre basis (moments by a fine midpoint rule).
def parabola():
    n = 20000
    xs = [-1.0 + (i + 0.5) * 2.0 / n for i in range(n)]
    w = 2.0 / n
    p0 = sum(f(x) for x in xs) * w / 2.0
    p2 = sum(f(x) * (1.5 * x * x - 0.5) for x in xs) * w * 5.0 / 2.0
    return lambda x: p0 + p2 * (1.5 * x * x - 0.5)


def to_pixel(x, y):
    # x in [-1, 1] -> 3..28, y in [0, 1.1] -> 27..4
    return (3 + (x + 1.0) / 2.0 * 25.0, 27 - y / 1.1 * 23.0)


def curve(g):
    # The polyline is rounded to tenths of a pixel, as the .ico has always been drawn.
    return [
        tuple(round(c, 1) for c in to_pixel(-1.0 + i / 20.0, g(-1.0 + i / 20.0)))
        for i in range(41)
    ]


def design():
    """The strokes in drawing order: (kind, colour, width, points)."""
    return [
        ("line", "gray50", 1, [(2, 27), (29, 27)]),
        ("line", "gray50", 1, [(15, 3), (15, 28)]),
        ("polyline", "blue", 2, curve(parabola())),
        ("polyline", "red", 2, curve(f)),
        ("rectangle", "black", 1, [(0, 0), (31, 31)]),
    ]


def number(v):
    return ("%.4f" % v).rstrip("0").rstrip(".")


def draw_arguments(size):
    """ImageMagick's -draw arguments for a picture of size pixels: a pixel centre of the 32-pixel
    grid at x lies at (x + 0.5) * scale - 0.5 there."""
    scale = size / SIZE
    arguments = []
    for kind, colour, width, points in design():
        placed = " ".join(
            "%s,%s" % (number((x + 0.5) * scale - 0.5), number((y + 0.5) * scale - 0.5))
            for x, y in points
        )
        # Round joins: ImageMagick's mitred joins of wide strokes spill past the curve.
        shape = "stroke-linejoin round %s %s" % (kind, placed)
        arguments += ["-stroke", colour, "-strokewidth", number(width * scale), "-draw", shape]
    return arguments


def svg():
    """The design as SVG on a 32 x 32 canvas, whose pixel centres lie at half units."""
    shapes = []
    for kind, colour, width, points in design():
        attributes = 'fill="none" stroke="%s" stroke-width="%s"' % (svg_colour(colour), width)
        if kind == "rectangle":
            (x0, y0), (x1, y1) = points
            shapes.append('<rect x="%s" y="%s" width="%s" height="%s" %s/>'
                          % (x0 + 0.5, y0 + 0.5, x1 - x0, y1 - y0, attributes))
        else:
            placed = " ".join("%s,%s" % (number(x + 0.5), number(y + 0.5)) for x, y in points)
            shapes.append('<polyline points="%s" %s stroke-linejoin="round"/>'
                          % (placed, attributes))
    return "\n".join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
        % (SIZE, SIZE, SIZE, SIZE),
        '<clipPath id="canvas"><rect width="%d" height="%d"/></clipPath>' % (SIZE, SIZE),
        '<rect width="%d" height="%d" fill="white"/>' % (SIZE, SIZE),
        '<g clip-path="url(#canvas)">',
        *shapes,
        "</g>",
        "</svg>",
        "",
    ])


def svg_colour(colour):
    return {"gray50": "#7f7f7f"}.get(colour, colour)


def convert(size, antialias, output_options, out):
    subprocess.run(
        ["convert", "-size", "%dx%d" % (size, size), "xc:white",
         "+antialias" if not antialias else "-antialias", "-fill", "none",
         *draw_arguments(size), "-alpha", "off", *output_options, out],
        check=True,
    )


def main():
    # The Windows executable's icon: 32 pixels, no smoothing, 16 colours.
    convert(SIZE, False, ["-colors", "16", "-type", "Palette", "-define", "icon:auto-resize=32"],
            os.path.join(HERE, "msapprox.ico"))
    for size in PNG_SIZES:
        folder = os.path.join(ICONS, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        convert(size, True, ["-depth", "8", "-strip", "-define", "png:exclude-chunks=date,time"],
                os.path.join(folder, NAME + ".png"))
    folder = os.path.join(ICONS, "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, NAME + ".svg"), "w", encoding="utf-8") as out:
        out.write(svg())


if __name__ == "__main__":
    main()
