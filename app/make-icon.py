#!/usr/bin/env python3
"""Draws the program icon, msapprox.ico: 32 x 32 pixels in 16 colours.

On white, between a grey axis and a black frame, the red curve of f(x) = 1/(1 + 16x^4) on
[-1, 1] and in blue its least-squares parabola on that interval, as the window's chart shows
them. Needs ImageMagick's convert; run it from any folder.
"""
import os
import subprocess

SIZE = 32
HERE = os.path.dirname(os.path.abspath(__file__))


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


def polyline(g):
    points = [to_pixel(-1.0 + i / 20.0, g(-1.0 + i / 20.0)) for i in range(41)]
    return "polyline " + " ".join("%.1f,%.1f" % p for p in points)


def main():
    p = parabola()
    out = os.path.join(HERE, "msapprox.ico")
    subprocess.run(
        [
            "convert", "-size", "%dx%d" % (SIZE, SIZE), "xc:white",
            "+antialias", "-fill", "none", "-strokewidth", "1",
            "-stroke", "gray50", "-draw", "line 2,27 29,27", "-draw", "line 15,3 15,28",
            "-strokewidth", "2",
            "-stroke", "blue", "-draw", polyline(p),
            "-stroke", "red", "-draw", polyline(f),
            "-strokewidth", "1", "-stroke", "black", "-draw", "rectangle 0,0 31,31",
            "-alpha", "off", "-colors", "16", "-type", "Palette",
            "-define", "icon:auto-resize=32",
            out,
        ],
        check=True,
    )


if __name__ == "__main__":
    main()
