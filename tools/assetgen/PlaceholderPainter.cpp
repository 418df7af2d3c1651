/*
 * Paints a described picture into a texture by sampling simple shapes. Paint works out the size in
 * texels, then runs fill, shapes and grain over one Canvas and converts the result. Canvas keeps
 * its texels as premultiplied doubles throughout, so that blending stays linear and rounding to
 * bytes happens once, in ToTexture. PaintShape turns each shape into a function that answers which
 * colour, if any, lies at a point, and Canvas::Paint does the smoothing for all of them.
 */
#include "tools/assetgen/PlaceholderPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <stdexcept>

namespace Vexlings::Tools::AssetGen {

namespace {

using Engine::Color32;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("picture: " + what); }

// Also checks that the value is an object, so callers run it before they look up any key.
void CheckKeys(const Json& object, std::initializer_list<const char*> allowed, const char* what) {
    if (!object.is_object()) Fail(std::string(what) + " must be an object");
    const std::set<std::string> keys(allowed.begin(), allowed.end());
    for (const auto& [key, value] : object.items())
        if (!keys.contains(key)) Fail(std::string(what) + " has an unknown key '" + key + "'");
}

double Number(const Json& value, const char* what) {
    if (!value.is_number()) Fail(std::string(what) + " must be a number");
    return value.get<double>();
}

// The exact count is enforced here, which lets callers index the result without checking: a rect
// with three numbers fails instead of reading past the end.
std::vector<double> Numbers(const Json& value, std::size_t count, const char* what) {
    if (!value.is_array() || value.size() != count) Fail(std::string(what) + " must be " + std::to_string(count) + " numbers");
    std::vector<double> numbers;
    for (const auto& item : value) numbers.push_back(Number(item, what));
    return numbers;
}

// A premultiplied colour being gathered over the samples of one texel.
struct Gathered {
    // Serves both as the sum over one texel's samples and as a stored texel. With a weight of
    // 1/16, 8 of 16 samples hitting opaque white give 0.5 in all four members: half covered, still
    // white.
    double r = 0, g = 0, b = 0, a = 0;
    void Add(Color32 c, double weight) {
        const double alpha = c.a / 255.0 * weight;
        r += c.r / 255.0 * alpha;
        g += c.g / 255.0 * alpha;
        b += c.b / 255.0 * alpha;
        a += alpha;
    }
};

// Samples per texel along each axis; edges come out smooth and the result stays the same everywhere.
constexpr int kSamples = 4;

// A new canvas is fully transparent. Colour members are premultiplied and stay between 0 and the
// texel's alpha; Fill, Over and Grain each keep to that.
class Canvas {
public:
    Canvas(int width, int height) : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height) {}

    int width() const { return _width; }
    int height() const { return _height; }

    // Paints the colour that `shade` gives for each sample point (texel units); a sample that gets no
    // colour leaves the texel as it is.
    void Paint(const std::function<const Color32*(double x, double y)>& shade) {
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x) {
                // The samples sit at 0.125, 0.375, 0.625 and 0.875 along each axis. They are
                // gathered first and blended once, so a texel crossed by an edge is covered by its
                // share of hits rather than painted up to 16 times.
                Gathered gathered;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                        if (const Color32* c = shade(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples))
                            gathered.Add(*c, 1.0 / (kSamples * kSamples));
                // Fully transparent samples add no alpha, so a shape without a fill colour leaves
                // its interior untouched as well.
                if (gathered.a <= 0) continue;
                Over(_pixels[static_cast<std::size_t>(y) * _width + x], gathered);
            }
    }

    // Replaces every texel instead of blending, so anything painted earlier would be lost.
    void Fill(Color32 color) { std::fill(_pixels.begin(), _pixels.end(), Gathered{color.r / 255.0 * color.a / 255.0, color.g / 255.0 * color.a / 255.0, color.b / 255.0 * color.a / 255.0, color.a / 255.0}); }

    void Grain(double amount) {
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x) {
                auto& p = _pixels[static_cast<std::size_t>(y) * _width + x];
                // The products wrap in unsigned arithmetic, which is well defined and gives the
                // same hash on every platform.
                std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
                h ^= h >> 13;
                h *= 0x5bd1e995u;
                h ^= h >> 15;
                // The factor runs from 1 - amount to 1 + amount. Texel (0, 0) hashes to 0, so an
                // amount of 0.1 gives it 0.9. All three channels share the factor, which varies
                // brightness rather than hue.
                const double factor = 1.0 + amount * ((h & 0xFFFF) / 65535.0 - 0.5) * 2.0;
                // The upper bound is alpha, not 1, because a premultiplied channel above its alpha
                // would stand for a colour brighter than white.
                p.r = std::clamp(p.r * factor, 0.0, p.a);
                p.g = std::clamp(p.g * factor, 0.0, p.a);
                p.b = std::clamp(p.b * factor, 0.0, p.a);
            }
    }

    vx::ObjectRef<Engine::Texture2D> ToTexture() const {
        auto texture = vx::MakeObject<Engine::Texture2D>(_width, _height);
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x) {
                const auto& p = _pixels[static_cast<std::size_t>(y) * _width + x];
                auto channel = [&](double premultiplied) {
                    // Undoes the premultiplication, so the half covered white texel (0.5 in all
                    // members) is stored as 255 with alpha 128 and not as grey. A texel with no
                    // alpha has nothing to divide by and becomes 0.
                    return static_cast<std::uint8_t>(std::lround(p.a > 0 ? std::clamp(premultiplied / p.a, 0.0, 1.0) * 255.0 : 0.0));
                };
                texture->SetPixel32(x, y, Color32(channel(p.r), channel(p.g), channel(p.b),
                                                  static_cast<std::uint8_t>(std::lround(std::clamp(p.a, 0.0, 1.0) * 255.0))));
            }
        return texture;
    }

private:
    // Source over destination in premultiplied form: red at alpha 0.5 over opaque blue gives r
    // 0.5, b 0.5, a 1. No division is needed.
    static void Over(Gathered& dst, const Gathered& src) {
        dst.r = src.r + dst.r * (1 - src.a);
        dst.g = src.g + dst.g * (1 - src.a);
        dst.b = src.b + dst.b * (1 - src.a);
        dst.a = src.a + dst.a * (1 - src.a);
    }

    int _width;
    int _height;
    std::vector<Gathered> _pixels;
};

// Positions are fractions of the canvas, while radius, width and outlineWidth are in texels: on a
// canvas 64 wide, x = 0.25 is 16, but a radius of 4 is 4 at any size. The shape keys are tried in
// the order below and the first one present decides.
void PaintShape(Canvas& canvas, const Json& shape) {
    CheckKeys(shape, {"rect", "ellipse", "polygon", "line", "color", "outline", "outlineWidth", "radius", "width"}, "a shape");
    // The default is fully transparent, which lets a shape be an outline only.
    const Color32 color = shape.contains("color") ? PlaceholderPainter::ParseColor(shape["color"]) : Color32(0, 0, 0, 0);
    const bool outlined = shape.contains("outline");
    const Color32 outline = outlined ? PlaceholderPainter::ParseColor(shape["outline"]) : color;
    const double outlineWidth = shape.contains("outlineWidth") ? Number(shape["outlineWidth"], "outlineWidth") : (outlined ? 2.0 : 0.0);
    const double w = canvas.width();
    const double h = canvas.height();

    if (shape.contains("rect")) {
        const auto r = Numbers(shape["rect"], 4, "rect");
        const double x0 = r[0] * w, y0 = r[1] * h, x1 = r[2] * w, y1 = r[3] * h;
        const double radius = shape.contains("radius") ? Number(shape["radius"], "radius") : 0.0;
        // Distance from a point to the rectangle shrunk by the corner radius, minus the radius.
        auto inside = [=](double x, double y, double inset) {
            const double cx = std::clamp(x, x0 + radius, x1 - radius);
            const double cy = std::clamp(y, y0 + radius, y1 - radius);
            if (x < x0 + inset || x > x1 - inset || y < y0 + inset || y > y1 - inset) return false;
            // Beside a straight side the distance is 0, so this test only rounds the corners.
            // Radius 8 with inset 2 leaves an inner arc of 6 around the same centre, which keeps
            // the outline even through the corner. When the inset reaches the radius, the inner
            // corner is square.
            return std::hypot(x - cx, y - cy) <= radius - inset || radius <= inset;
        };
        canvas.Paint([&](double x, double y) -> const Color32* {
            if (!inside(x, y, 0)) return nullptr;
            // The outline is the band between the shape and its inset copy, so it eats inwards and
            // never widens the shape. Pointers to these locals are fine because Paint is done with
            // them before it returns.
            return outlined && !inside(x, y, outlineWidth) ? &outline : &color;
        });
    } else if (shape.contains("ellipse")) {
        const auto e = Numbers(shape["ellipse"], 4, "ellipse");
        const double cx = e[0] * w, cy = e[1] * h, rx = e[2] * w, ry = e[3] * h;
        auto inside = [=](double x, double y, double inset) {
            const double ax = rx - inset, ay = ry - inset;
            // An inset that uses up a radius leaves no interior: an ellipse 3 texels in radius
            // with an outline of 4 is all outline. It also keeps the divisions below from dividing
            // by zero.
            if (ax <= 0 || ay <= 0) return false;
            const double dx = (x - cx) / ax, dy = (y - cy) / ay;
            return dx * dx + dy * dy <= 1.0;
        };
        canvas.Paint([&](double x, double y) -> const Color32* {
            if (!inside(x, y, 0)) return nullptr;
            return outlined && !inside(x, y, outlineWidth) ? &outline : &color;
        });
    } else if (shape.contains("polygon")) {
        std::vector<std::pair<double, double>> points;
        if (!shape["polygon"].is_array() || shape["polygon"].size() < 3) Fail("a polygon needs three points or more");
        for (const auto& point : shape["polygon"]) {
            const auto p = Numbers(point, 2, "a polygon point");
            points.emplace_back(p[0] * w, p[1] * h);
        }
        canvas.Paint([&](double x, double y) -> const Color32* {
            bool in = false;
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const auto [xi, yi] = points[i];
                const auto [xj, yj] = points[j];
                // Counts the edges to the right of the point; an odd count means inside. In a
                // square from 0 to 10, the point (5, 5) passes only the edge at x = 10. The first
                // test skips horizontal edges, so yj - yi is never 0 in the division, and j
                // starting at the last point closes the outline.
                if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
            }
            return in ? &color : nullptr;
        });
    } else if (shape.contains("line")) {
        const auto l = Numbers(shape["line"], 4, "line");
        const double x0 = l[0] * w, y0 = l[1] * h, x1 = l[2] * w, y1 = l[3] * h;
        const double half = (shape.contains("width") ? Number(shape["width"], "width") : 1.0) / 2.0;
        const double length2 = (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
        canvas.Paint([&](double x, double y) -> const Color32* {
            // The nearest point of the segment, with t held to its ends, which makes the caps
            // round. From (0, 0) to (10, 0), the point (12, 1) has t = 1.2, held to 1. A line of
            // no length keeps t at 0 and paints a dot.
            const double t = length2 > 0 ? std::clamp(((x - x0) * (x1 - x0) + (y - y0) * (y1 - y0)) / length2, 0.0, 1.0) : 0.0;
            return std::hypot(x - (x0 + t * (x1 - x0)), y - (y0 + t * (y1 - y0))) <= half ? &color : nullptr;
        });
    } else {
        Fail("a shape is a rect, an ellipse, a polygon or a line");
    }
}

} // namespace

Color32 PlaceholderPainter::ParseColor(const Json& value) {
    if (!value.is_string()) Fail("a colour is a text #RRGGBB or #RRGGBBAA");
    const std::string text = value.get<std::string>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') Fail("'" + text + "' is not a colour");
    auto hex = [&](std::size_t i) {
        const auto digit = [&](char c) {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            Fail("'" + text + "' is not a colour");
        };
        // The length check above guarantees both digits exist. "#FF8000" gives 255, then 8 * 16 +
        // 0 = 128, then 0, with alpha 255 as there is no fourth pair.
        return static_cast<std::uint8_t>(digit(text[i]) * 16 + digit(text[i + 1]));
    };
    return Color32(hex(1), hex(3), hex(5), text.size() == 9 ? hex(7) : 255);
}

// Used both for sizing a picture given in units and for the sprite's scale, so the two agree:
// units [2, 1] at 100 make 200 by 100 texels, which show as 2 by 1 units again.
float PlaceholderPainter::PixelsPerUnit(const Json& picture) {
    return picture.contains("pixelsPerUnit") ? static_cast<float>(Number(picture["pixelsPerUnit"], "pixelsPerUnit")) : 100.0f;
}

vx::ObjectRef<Engine::Texture2D> PlaceholderPainter::Paint(const Json& picture) {
    CheckKeys(picture, {"size", "units", "pixelsPerUnit", "fill", "grain", "shapes"}, "a picture");
    double width = 0, height = 0;
    if (picture.contains("size")) {
        const auto size = Numbers(picture["size"], 2, "size");
        width = size[0];
        height = size[1];
    } else if (picture.contains("units")) {
        const auto units = Numbers(picture["units"], 2, "units");
        width = units[0] * PixelsPerUnit(picture);
        height = units[1] * PixelsPerUnit(picture);
    } else {
        Fail("a picture has a \"size\" or \"units\"");
    }
    const int w = static_cast<int>(std::lround(width));
    const int h = static_cast<int>(std::lround(height));
    // Checked after rounding, so 1024.4 passes as 1024 while 0.4 fails as 0. It also bounds the
    // canvas before its memory is taken.
    if (w < 1 || h < 1 || w > 1024 || h > 1024) Fail("a picture is 1 to 1024 texels a side");

    Canvas canvas(w, h);
    // The order counts: the fill overwrites, so it comes first; later shapes cover earlier ones;
    // the grain comes last so that it reaches the shapes and not just the background.
    if (picture.contains("fill")) canvas.Fill(ParseColor(picture["fill"]));
    for (const auto& shape : picture.value("shapes", Json::array())) PaintShape(canvas, shape);
    if (picture.contains("grain")) canvas.Grain(Number(picture["grain"], "grain"));
    return canvas.ToTexture();
}

} // namespace Vexlings::Tools::AssetGen
