/*
 * Fills quads and triangle lists into a RenderTexture's Color32 rows on the CPU. A quad is handled
 * by inverting its unit-square map, cutting each pixel row to the span the square covers and
 * stepping texel coordinates along it; DispatchEffects picks the Raster instantiation, so the
 * effect tests are settled outside the pixel loop. A triangle is snapped to fixed point and tested
 * pixel by pixel against its three edges. Both paths read texels through a Sampler and finish in
 * Blend. The entry points cut the clip rectangle to the target first, and the loops below index
 * rows without further checks.
 */
#include "engine/render/SoftwareRasterizer.h"

#include "engine/core/math/Mathf.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {

namespace {

constexpr float kTwoPi = 2.0f * Mathf::PI;

// Texel fetches in 16.16 fixed point, clamped to the sampled rectangle (no bleeding from atlas
// neighbours, no reads outside the texture).
struct Sampler {
    // Null means untextured, which is what RasterTriangle tests.
    const Color32* texels = nullptr;
    int stride = 0;
    // Inclusive texel bounds of the sampled rectangle.
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    // The texels the unit square maps onto, read only by Raster. A size may be negative, which
    // mirrors the picture. DrawTriangles leaves these at zero because its vertices already carry
    // texel coordinates.
    float originX = 0.0f, originY = 0.0f, sizeX = 0.0f, sizeY = 0.0f;

    // Takes coordinates outside the rectangle and repeats the border texel for them. The row is
    // widened to size_t before the multiply, so y has to be clamped to zero or more by then.
    [[gnu::always_inline]] const Color32& At(int x, int y) const {
        x = x < minX ? minX : (x > maxX ? maxX : x);
        y = y < minY ? minY : (y > maxY ? maxY : y);
        return texels[static_cast<std::size_t>(y) * stride + x];
    }
    // The shift rounds down, also for negative values: 3.75 texels is 245760 and gives 3, while
    // -0.5 gives -1 and is then clamped by At.
    [[gnu::always_inline]] Color32 Nearest(std::int64_t u, std::int64_t v) const { return At(static_cast<int>(u >> 16), static_cast<int>(v >> 16)); }
    // `u` and `v` already shifted by half a texel. Flat areas (all four texels equal, the common case
    // for the game's shape art) skip the weighting; otherwise two channels are weighted per multiply.
    [[gnu::always_inline]] Color32 Bilinear(std::int64_t u, std::int64_t v) const {
        // With the half-texel shift taken off, the whole part names the left or lower texel of the
        // pair and the fraction is the weight of the other. For example 4.25 texels arrives as
        // 3.75: texels 3 and 4, with 192/256 of the weight on texel 4, whose centre at 4.5 is
        // nearer.
        int x = static_cast<int>(u >> 16), y = static_cast<int>(v >> 16);
        std::uint32_t p00, p10, p01, p11;
        // The upper bounds are strict because x + 1 and y + 1 are read as well, and maxX and maxY
        // are themselves the last readable texels.
        if (x >= minX && x < maxX && y >= minY && y < maxY) {
            // Inside: the 2x2 block needs no clamping.
            const Color32* r0 = texels + static_cast<std::size_t>(y) * stride + x;
            p00 = Bits(r0[0]);
            p10 = Bits(r0[1]);
            p01 = Bits(r0[stride]);
            p11 = Bits(r0[stride + 1]);
        } else {
            // On the border each of the four is clamped by itself, so the edge texel fills in for
            // its missing neighbour. This includes x == minX - 1, which the half-texel shift
            // produces in the first half texel.
            p00 = Bits(At(x, y));
            p10 = Bits(At(x + 1, y));
            p01 = Bits(At(x, y + 1));
            p11 = Bits(At(x + 1, y + 1));
        }
        // The shortcut cannot change the result: the weights add up to 256, so Lerp of equal bytes
        // returns them unchanged.
        if (p00 == p10 && p00 == p01 && p00 == p11) return std::bit_cast<Color32>(p00);
        std::uint32_t wx = static_cast<std::uint32_t>((u >> 8) & 255), wy = static_cast<std::uint32_t>((v >> 8) & 255);
        return std::bit_cast<Color32>(Lerp(Lerp(p00, p10, wx), Lerp(p01, p11, wx), wy));
    }
    // Lerp treats the four bytes alike, so the byte order of the packed value does not matter as
    // long as it is unpacked with the same cast.
    static std::uint32_t Bits(const Color32& c) { return std::bit_cast<std::uint32_t>(c); }
    // Per-byte a + (b - a) * w / 256, two bytes per 32-bit multiply.
    [[gnu::always_inline]] static std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
        // The weights sum to 256, so a byte's result is at most 255 * 256 = 65280. That fits the
        // 16 bits between the masked bytes, and nothing carries into the neighbour. With a = 100,
        // b = 200 and w = 64 the sum is 19200 + 12800 = 32000, and the shift by 8 gives 125.
        std::uint32_t iw = 256 - w;
        std::uint32_t rb = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
        // These two bytes were shifted down before the multiply, so their products already have
        // the result in the upper byte of each half. Masking is enough and no shift back is
        // needed.
        std::uint32_t ga = ((((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w)) & 0xFF00FF00u;
        return rb | ga;
    }
};

// Truncates towards zero; 1.5 becomes 98304.
inline std::int64_t ToFixed(float v) { return static_cast<std::int64_t>(static_cast<double>(v) * 65536.0); }
// Rounds to the nearest step and saturates outside 0..1, so colours brightened past 1 do not wrap
// round. 0.5 gives 128.
inline std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(v <= 0.0f ? 0 : (v >= 1.0f ? 255 : static_cast<int>(v * 255.0f + 0.5f)));
}

// Multiplies two 0..255 fractions with rounding. 255 is neutral, and 200 * 100 gives 20127 / 255 =
// 78.
inline std::uint8_t MulDiv255(int a, int b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

// Source-over with colours not premultiplied by alpha: the old colour is weighted by 255 - sa,
// whatever its own alpha. Source 200 at alpha 128 over 100 gives (25600 + 12700 + 127) / 255 =
// 150. The resulting alpha cannot pass 255, since an opaque destination adds back exactly ia.
inline void Blend(Color32& dst, Color32 src) {
    int sa = src.a;
    if (sa == 0) return;
    if (sa == 255) {
        dst = src;
        return;
    }
    int ia = 255 - sa;
    dst.r = static_cast<std::uint8_t>((src.r * sa + dst.r * ia + 127) / 255);
    dst.g = static_cast<std::uint8_t>((src.g * sa + dst.g * ia + 127) / 255);
    dst.b = static_cast<std::uint8_t>((src.b * sa + dst.b * ia + 127) / 255);
    dst.a = static_cast<std::uint8_t>(sa + (dst.a * ia + 127) / 255);
}

// Measures how far the point lies round the centre from startAngle in the direction of the sweep,
// and keeps it if that is within amount * |sweep|. With a start of pi/2, a sweep of -2pi and an
// amount of 0.25, a point at pi/4 is pi/4 along and stays; one at pi is 3pi/2 along and goes.
// Angles are taken in the unit square, before any stretching of the quad.
inline bool InsideRadial(const RadialMask& m, float s, float t) {
    float dx = s - m.center.x, dy = t - m.center.y;
    // The centre has no direction, so it belongs to any mask that shows something.
    if (dx == 0.0f && dy == 0.0f) return m.amount > 0.0f;
    float rel = (std::atan2(dy, dx) - m.startAngle) * (m.sweep < 0.0f ? -1.0f : 1.0f);
    // fmod keeps the sign of its input, hence the extra turn below that brings the angle into a
    // single positive turn.
    rel = std::fmod(rel, kTwoPi);
    if (rel < 0.0f) rel += kTwoPi;
    return rel <= m.amount * std::fabs(m.sweep);
}

// Narrows [lo, hi) to the pixel x-coordinates where 0 <= k0 + k * x < 1.
inline bool Narrow(float k0, float k, float& lo, float& hi) {
    // The coordinate does not change along this row, so the row is either wholly in or wholly out
    // and the limits stay as they were, possibly infinite.
    if (k == 0.0f) return k0 >= 0.0f && k0 < 1.0f;
    // The x positions where the coordinate reaches 0 and 1. With k0 = -2 and k = 0.1 they are 20
    // and 30. A negative k meets 1 first, so the two change places below.
    float a = -k0 / k, b = (1.0f - k0) / k;
    if (k > 0.0f) {
        lo = std::max(lo, a);
        hi = std::min(hi, b);
    } else {
        lo = std::max(lo, b);
        hi = std::min(hi, a);
    }
    return lo < hi;
}

// Hsv: the colour transform (and the flash after it) per colour run, in floats. Flash alone: the
// move towards the flash colour in integers, per pixel.
template <bool Textured, bool Bilinear, bool Hsv, bool Flash, bool Radial>
void Raster(RenderTexture& target, const PixelBounds& clip, const QuadDraw& q, const Affine2D& inv, const Sampler& smp) {
    Color32 tint(q.tint);
    // Scaled to 256 rather than 255, so that a full flash shifted right by 8 lands exactly on the
    // flash colour. At 0.5 it is 128, which moves 100 towards 200 by (100 * 128) >> 8 = 50.
    const int flashA = static_cast<int>(q.flash.a * 256.0f + 0.5f);
    const int flashR = ToByte(q.flash.r), flashG = ToByte(q.flash.g), flashB = ToByte(q.flash.b);
    int tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
    // Skipping the multiply for a white tint is exact, because MulDiv255 by 255 returns its input.
    bool whiteTint = tr == 255 && tg == 255 && tb == 255 && ta == 255;
    Color32 hsvIn, hsvOut;
    // Until the first conversion hsvIn holds no real colour, so a match with it must not count.
    bool hsvValid = false;
    // The image of the square is a parallelogram, so its four corners give the range of rows to
    // visit. The range is rounded outwards; rows that miss the quad are dropped by Narrow.
    Vector2 corners[4] = {q.unitToPixel.MultiplyPoint({0, 0}), q.unitToPixel.MultiplyPoint({1, 0}),
                          q.unitToPixel.MultiplyPoint({0, 1}), q.unitToPixel.MultiplyPoint({1, 1})};
    float minY = corners[0].y, maxY = corners[0].y;
    for (const Vector2& c : corners) {
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    int y0 = std::max(clip.y0, static_cast<int>(std::floor(minY)));
    int y1 = std::min(clip.y1, static_cast<int>(std::ceil(maxY)) + 1);
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // The largest float below 1. A coordinate of exactly 1 would address the first texel beyond
    // the rectangle.
    constexpr float kBelowOne = 0.99999994f;
    // Texel steps per pixel along x, in 16.16 fixed point.
    std::int64_t dudx = ToFixed(inv.a * smp.sizeX), dvdx = ToFixed(inv.b * smp.sizeY);
    // Limits for the stepped coordinates, whose small per-pixel rounding error adds up over a long
    // span. A mirrored quad has its origin at the high end, so the limits are put in order below.
    std::int64_t uLo = ToFixed(smp.originX), uHi = ToFixed(smp.originX + kBelowOne * smp.sizeX);
    std::int64_t vLo = ToFixed(smp.originY), vHi = ToFixed(smp.originY + kBelowOne * smp.sizeY);
    if (uLo > uHi) std::swap(uLo, uHi);
    if (vLo > vHi) std::swap(vLo, vHi);
    for (int y = y0; y < y1; ++y) {
        // Coverage is decided at pixel centres. The inverse map is split into a part fixed for the
        // row and a part proportional to x, so Narrow can solve for x directly.
        float py = static_cast<float>(y) + 0.5f;
        float sRow = inv.c * py + inv.tx, tRow = inv.d * py + inv.ty;
        float lo = -kInf, hi = kInf;
        if (!Narrow(sRow, inv.a, lo, hi) || !Narrow(tRow, inv.b, lo, hi)) continue;
        // Pixel x is in when its centre x + 0.5 lies in [lo, hi), hence ceil(lo - 0.5) and the
        // same for the exclusive end. The limits 20 and 30 give pixels 20 to 29, and a neighbour
        // starting at 30 takes over at pixel 30. An infinite limit is replaced by the clip edge
        // before it could be converted to int.
        int x0 = lo == -kInf ? clip.x0 : std::max(clip.x0, static_cast<int>(std::ceil(lo - 0.5f)));
        int x1 = hi == kInf ? clip.x1 : std::min(clip.x1, static_cast<int>(std::ceil(hi - 0.5f)));
        if (x0 >= x1) continue;
        Color32* row = target.Row(y);
        // Texel coordinates start from the clipped x0, so a quad partly outside the clip shows the
        // right part of its picture.
        float px0 = static_cast<float>(x0) + 0.5f;
        float s0 = std::clamp(sRow + inv.a * px0, 0.0f, kBelowOne);
        float t0 = std::clamp(tRow + inv.b * px0, 0.0f, kBelowOne);
        std::int64_t u = ToFixed(smp.originX + s0 * smp.sizeX), v = ToFixed(smp.originY + t0 * smp.sizeY);
        // A colour transform or a radial mask needs work per pixel that this shortcut lacks, so
        // those combinations stay with the general loop.
        if constexpr (Textured && Bilinear && !Hsv && !Radial) {
            if (dvdx == 0) {
                // An upright quad reads one pair of texel rows along a whole row of pixels: only the
                // column changes, which saves the sampler's per-pixel work (the same texels and
                // weights as the general loop below, so the same colours).
                const std::int64_t cv = (v < vLo ? vLo : (v > vHi ? vHi : v)) - 32768;
                const int ty = static_cast<int>(cv >> 16);
                const std::uint32_t wy = static_cast<std::uint32_t>((cv >> 8) & 255);
                // ty can be one below the rectangle after the half-texel shift, so it is clamped
                // before it becomes an unsigned offset.
                const Color32* r0 = smp.texels + static_cast<std::size_t>(std::clamp(ty, smp.minY, smp.maxY)) * smp.stride;
                const Color32* r1 = smp.texels + static_cast<std::size_t>(std::clamp(ty + 1, smp.minY, smp.maxY)) * smp.stride;
                for (int x = x0; x < x1; ++x, u += dudx) {
                    const std::int64_t cu = (u < uLo ? uLo : (u > uHi ? uHi : u)) - 32768;
                    const int tx = static_cast<int>(cu >> 16);
                    const int tx0 = tx < smp.minX ? smp.minX : (tx > smp.maxX ? smp.maxX : tx);
                    const int tx1 = tx + 1 < smp.minX ? smp.minX : (tx + 1 > smp.maxX ? smp.maxX : tx + 1);
                    const std::uint32_t p00 = Sampler::Bits(r0[tx0]), p10 = Sampler::Bits(r0[tx1]);
                    const std::uint32_t p01 = Sampler::Bits(r1[tx0]), p11 = Sampler::Bits(r1[tx1]);
                    Color32 texel;
                    if (p00 == p10 && p00 == p01 && p00 == p11) {
                        texel = std::bit_cast<Color32>(p00);
                    } else {
                        const std::uint32_t wx = static_cast<std::uint32_t>((cu >> 8) & 255);
                        texel = std::bit_cast<Color32>(Sampler::Lerp(Sampler::Lerp(p00, p10, wx), Sampler::Lerp(p01, p11, wx), wy));
                    }
                    if (texel.a == 0) continue;
                    Color32 c = whiteTint ? texel
                                          : Color32{MulDiv255(texel.r, tr), MulDiv255(texel.g, tg), MulDiv255(texel.b, tb), MulDiv255(texel.a, ta)};
                    if constexpr (Flash) {
                        c.r = static_cast<std::uint8_t>(c.r + (((flashR - c.r) * flashA) >> 8));
                        c.g = static_cast<std::uint8_t>(c.g + (((flashG - c.g) * flashA) >> 8));
                        c.b = static_cast<std::uint8_t>(c.b + (((flashB - c.b) * flashA) >> 8));
                    }
                    Blend(row[x], c);
                }
                continue;
            }
        }
        // The steps sit in the loop header so that the skips inside the body still advance u and v
        // with x.
        for (int x = x0; x < x1; ++x, u += dudx, v += dvdx) {
            if constexpr (Radial) {
                // The mask works in unit-square coordinates and also applies to solid quads, so s
                // and t are worked out from the pixel centre and not taken from the texel
                // coordinates.
                float px = static_cast<float>(x) + 0.5f;
                float s = std::clamp(sRow + inv.a * px, 0.0f, kBelowOne);
                float t = std::clamp(tRow + inv.b * px, 0.0f, kBelowOne);
                if (!InsideRadial(*q.radial, s, t)) continue;
            }
            Color32 c;
            if constexpr (Textured) {
                // Keep the stepped coordinate inside the quad's texels despite rounding at the span ends.
                std::int64_t cu = u < uLo ? uLo : (u > uHi ? uHi : u);
                std::int64_t cv = v < vLo ? vLo : (v > vHi ? vHi : v);
                // 32768 is half a texel in 16.16. Bilinear expects it removed, Nearest does not.
                Color32 texel = Bilinear ? smp.Bilinear(cu - 32768, cv - 32768) : smp.Nearest(cu, cv);
                if (texel.a == 0) continue;
                if (whiteTint) c = texel;
                else c = {MulDiv255(texel.r, tr), MulDiv255(texel.g, tg), MulDiv255(texel.b, tb), MulDiv255(texel.a, ta)};
            } else {
                c = tint;
            }
            if constexpr (Hsv) {
                if (c.a == 0) continue;
                // Neighbouring pixels mostly share a colour; convert each run once.
                if (c.r != hsvIn.r || c.g != hsvIn.g || c.b != hsvIn.b || !hsvValid) {
                    hsvIn = c;
                    hsvValid = true;
                    // Alpha stays out of the conversion and of the run test, so a soft edge of one
                    // colour with changing alpha is still converted once.
                    Color out = SoftwareRasterizer::ApplyHsv(Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f), q.hsv);
                    // The flash is mixed in before rounding to bytes and cached together with the
                    // transformed colour, which is why Raster is instantiated here with Flash off.
                    if (q.flash.a > 0.0f) out = Color::LerpUnclamped(out, Color(q.flash.r, q.flash.g, q.flash.b, 1.0f), q.flash.a);
                    hsvOut = {ToByte(out.r), ToByte(out.g), ToByte(out.b), 255};
                }
                c = {hsvOut.r, hsvOut.g, hsvOut.b, c.a};
            } else if constexpr (Flash) {
                c.r = static_cast<std::uint8_t>(c.r + (((flashR - c.r) * flashA) >> 8));
                c.g = static_cast<std::uint8_t>(c.g + (((flashG - c.g) * flashA) >> 8));
                c.b = static_cast<std::uint8_t>(c.b + (((flashB - c.b) * flashA) >> 8));
            }
            Blend(row[x], c);
        }
    }
}

// Turns the quad's run-time settings into template arguments, so the pixel loop carries no tests
// for effects that are off.
template <bool Textured, bool Bilinear>
void DispatchEffects(RenderTexture& target, const PixelBounds& clip, const QuadDraw& q, const Affine2D& inv,
                     const Sampler& smp) {
    // With a colour transform the flash is worked out with it, per colour run.
    const bool hsv = !q.hsv.IsIdentity();
    const bool flash = q.flash.a > 0.0f;
    if (q.radial) {
        if (hsv) Raster<Textured, Bilinear, true, false, true>(target, clip, q, inv, smp);
        else if (flash) Raster<Textured, Bilinear, false, true, true>(target, clip, q, inv, smp);
        else Raster<Textured, Bilinear, false, false, true>(target, clip, q, inv, smp);
    } else {
        if (hsv) Raster<Textured, Bilinear, true, false, false>(target, clip, q, inv, smp);
        else if (flash) Raster<Textured, Bilinear, false, true, false>(target, clip, q, inv, smp);
        else Raster<Textured, Bilinear, false, false, false>(target, clip, q, inv, smp);
    }
}

// Pixel positions in 24.8 fixed point: edge tests of neighbouring triangles then agree exactly.
struct FixedPoint {
    std::int64_t x = 0, y = 0;
};
// Rounds to the nearest 1/256 pixel; 10.5 becomes 2688. Equal positions round equally, so a corner
// shared by two triangles stays shared.
inline FixedPoint ToSubpixel(Vector2 p) {
    return {static_cast<std::int64_t>(std::llround(static_cast<double>(p.x) * 256.0)),
            static_cast<std::int64_t>(std::llround(static_cast<double>(p.y) * 256.0))};
}
// Twice the signed area of a, b and the point. It is positive on one side of the line, negative on
// the other and zero on it, and is exact in integers.
inline std::int64_t Edge(const FixedPoint& a, const FixedPoint& b, std::int64_t px, std::int64_t py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}
// A pixel centre exactly on an edge belongs to one side only: the edge's direction decides, and the
// neighbour sees the same edge reversed.
inline bool OwnsEdge(const FixedPoint& a, const FixedPoint& b) { return b.y > a.y || (b.y == a.y && b.x < a.x); }

// Reorders v and p in place, so the caller must hand over arrays it fills afresh for each
// triangle.
void RasterTriangle(RenderTexture& target, const PixelBounds& clip, const TrianglesDraw& draw, const Sampler& smp,
                    const UiVertex* v[3], FixedPoint p[3]) {
    std::int64_t area = Edge(p[0], p[1], p[2].x, p[2].y);
    // A triangle without area covers no pixel, and its area is divided by below.
    if (area == 0) return;
    // The inside test expects positive edge values, so a triangle wound the other way has two
    // corners exchanged. Positions and vertices move together, or colours and texels would end up
    // at the wrong corners.
    if (area < 0) {
        std::swap(p[1], p[2]);
        std::swap(v[1], v[2]);
        area = -area;
    }
    const std::int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
    const std::int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    // The shift rounds down to the pixel holding the smallest coordinate; the + 1 makes the upper
    // end exclusive.
    const int x0 = std::max(clip.x0, static_cast<int>(minX >> 8)), x1 = std::min(clip.x1, static_cast<int>(maxX >> 8) + 1);
    const int y0 = std::max(clip.y0, static_cast<int>(minY >> 8)), y1 = std::min(clip.y1, static_cast<int>(maxY >> 8) + 1);
    if (x0 >= x1 || y0 >= y1) return;
    // Entry k is the edge opposite corner k, the same order as w below, so that w[k] is also the
    // weight of corner k.
    const bool owns[3] = {OwnsEdge(p[1], p[2]), OwnsEdge(p[2], p[0]), OwnsEdge(p[0], p[1])};
    const bool textured = smp.texels != nullptr;
    const bool hsv = !draw.hsv.IsIdentity();
    const double inverseArea = 1.0 / static_cast<double>(area);
    // One colour over the triangle (the usual case) is used as it is, free of rounding.
    const bool flat = v[0]->color == v[1]->color && v[0]->color == v[2]->color;
    for (int y = y0; y < y1; ++y) {
        // 128 is half a pixel in 24.8, which puts the test at the pixel centre as for quads.
        const std::int64_t py = (static_cast<std::int64_t>(y) << 8) + 128;
        Color32* row = target.Row(y);
        for (int x = x0; x < x1; ++x) {
            const std::int64_t px = (static_cast<std::int64_t>(x) << 8) + 128;
            const std::int64_t w[3] = {Edge(p[1], p[2], px, py), Edge(p[2], p[0], px, py), Edge(p[0], p[1], px, py)};
            bool inside = true;
            for (int k = 0; k < 3 && inside; ++k) inside = w[k] > 0 || (w[k] == 0 && owns[k]);
            if (!inside) continue;
            // The three edge values add up to the area, so dividing by it gives the corner
            // weights. The third is taken as the remainder to keep the sum at one.
            const float l0 = static_cast<float>(static_cast<double>(w[0]) * inverseArea);
            const float l1 = static_cast<float>(static_cast<double>(w[1]) * inverseArea);
            const float l2 = 1.0f - l0 - l1;
            const Color tint = flat ? v[0]->color : v[0]->color * l0 + v[1]->color * l1 + v[2]->color * l2;
            Color c = tint;
            if (textured) {
                const float u = v[0]->uv.x * l0 + v[1]->uv.x * l1 + v[2]->uv.x * l2;
                const float t = v[0]->uv.y * l0 + v[1]->uv.y * l1 + v[2]->uv.y * l2;
                const Color32 texel = draw.bilinear ? smp.Bilinear(ToFixed(u) - 32768, ToFixed(t) - 32768)
                                                    : smp.Nearest(ToFixed(u), ToFixed(t));
                if (texel.a == 0) continue;
                // Tint first, then the colour transform, the same order as for quads.
                c = Color(texel) * tint;
            }
            if (hsv) c = SoftwareRasterizer::ApplyHsv(c, draw.hsv);
            Blend(row[x], Color32(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)));
        }
    }
}

} // namespace

// Takes the vertices three at a time; one or two left over at the end are ignored. Triangles are
// blended in list order, so later ones lie on top.
void SoftwareRasterizer::DrawTriangles(RenderTexture& target, const PixelBounds& clip, const TrianglesDraw& draw) {
    PixelBounds b = clip.Intersect(Whole(target));
    if (b.IsEmpty() || !target.data() || draw.vertices.size() < 3) return;
    const Texture2D* tex = draw.texture;
    // A texture without pixels draws nothing, unlike a null texture.
    if (tex && (!tex->data() || tex->width() <= 0)) return;
    for (std::size_t i = 0; i + 2 < draw.vertices.size(); i += 3) {
        const UiVertex* v[3] = {&draw.vertices[i], &draw.vertices[i + 1], &draw.vertices[i + 2]};
        FixedPoint p[3];
        for (int k = 0; k < 3; ++k) p[k] = ToSubpixel(draw.toPixel.MultiplyPoint(v[k]->position));
        Sampler smp;
        if (tex) {
            // Sampling keeps to the texels the triangle shows, so atlas neighbours never bleed in.
            const float lx = std::min({v[0]->uv.x, v[1]->uv.x, v[2]->uv.x}), hx = std::max({v[0]->uv.x, v[1]->uv.x, v[2]->uv.x});
            const float ly = std::min({v[0]->uv.y, v[1]->uv.y, v[2]->uv.y}), hy = std::max({v[0]->uv.y, v[1]->uv.y, v[2]->uv.y});
            smp.texels = tex->data();
            smp.stride = tex->width();
            // Inclusive bounds: texel coordinates from 16 to 32 allow texels 16 to 31. The upper
            // bound is never below the lower one, so a triangle whose vertices share one
            // coordinate still has a texel to read.
            smp.minX = std::clamp(static_cast<int>(std::floor(lx)), 0, tex->width() - 1);
            smp.maxX = std::clamp(static_cast<int>(std::ceil(hx)) - 1, smp.minX, tex->width() - 1);
            smp.minY = std::clamp(static_cast<int>(std::floor(ly)), 0, tex->height() - 1);
            smp.maxY = std::clamp(static_cast<int>(std::ceil(hy)) - 1, smp.minY, tex->height() - 1);
        }
        RasterTriangle(target, b, draw, smp, v, p);
    }
}

// Rectangles that do not meet give an end at or before its start, which IsEmpty reports.
PixelBounds PixelBounds::Intersect(const PixelBounds& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelBounds SoftwareRasterizer::Whole(const RenderTexture& target) { return {0, 0, target.width(), target.height()}; }

// Overwrites the pixels, alpha included, with no blending.
void SoftwareRasterizer::Fill(RenderTexture& target, const PixelBounds& clip, Color32 color) {
    PixelBounds b = clip.Intersect(Whole(target));
    for (int y = b.y0; y < b.y1; ++y) std::fill(target.Row(y) + b.x0, target.Row(y) + b.x1, color);
}

void SoftwareRasterizer::TransformColors(RenderTexture& target, const PixelBounds& clip, const HsvTransform& hsv) {
    // Besides saving time, this leaves the pixels untouched by the trip through floats.
    if (hsv.IsIdentity()) return;
    const PixelBounds b = clip.Intersect(Whole(target));
    Color32 in, out;
    bool valid = false;
    for (int y = b.y0; y < b.y1; ++y) {
        Color32* row = target.Row(y);
        for (int x = b.x0; x < b.x1; ++x) {
            Color32& c = row[x];
            // Neighbouring pixels mostly share a colour; convert each run once.
            if (!valid || c.r != in.r || c.g != in.g || c.b != in.b) {
                in = c;
                valid = true;
                const Color t = ApplyHsv(Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f), hsv);
                out = {ToByte(t.r), ToByte(t.g), ToByte(t.b), 255};
            }
            c = {out.r, out.g, out.b, c.a};
        }
    }
}

// Goes to hue, saturation and value and back, with hue counted in turns. For (1, 0.5, 0) the hue
// is 0.5 / 6; a shift of 120 degrees makes h6 = 2.5, so sector 2 with f = 0.5 returns (0, 1, 0.5).
Color SoftwareRasterizer::ApplyHsv(Color color, const HsvTransform& hsv) {
    float r = color.r, g = color.g, b = color.b;
    float max = std::max({r, g, b}), min = std::min({r, g, b});
    float delta = max - min;
    float h = 0.0f;
    // A grey has no hue. Zero serves, because its saturation is zero too and the hue then has no
    // effect.
    if (delta > 0.0f) {
        if (max == r) h = (g - b) / delta;
        else if (max == g) h = 2.0f + (b - r) / delta;
        else h = 4.0f + (r - g) / delta;
        h /= 6.0f;
    }
    float s = max > 0.0f ? delta / max : 0.0f;
    float v = max;
    h += hsv.hueShift / 360.0f;
    // Wraps the hue into one turn, also for negative shifts: -0.1 becomes 0.9.
    h -= std::floor(h);
    s = Mathf::Clamp01(s * hsv.saturation);
    v = Mathf::Clamp01(v * hsv.value);
    float h6 = h * 6.0f;
    // A tiny negative hue can round to exactly 1 when wrapped, which makes h6 equal 6; the
    // remainder sends it back to sector 0.
    int sector = static_cast<int>(h6) % 6;
    float f = h6 - std::floor(h6);
    float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0: return {v, t, p, color.a};
        case 1: return {q, v, p, color.a};
        case 2: return {p, v, t, color.a};
        case 3: return {p, q, v, color.a};
        case 4: return {t, p, v, color.a};
        default: return {v, p, q, color.a};
    }
}

void SoftwareRasterizer::DrawQuad(RenderTexture& target, const PixelBounds& clip, const QuadDraw& quad) {
    PixelBounds b = clip.Intersect(Whole(target));
    if (b.IsEmpty() || !target.data()) return;
    // A quad squashed to a line or point has no inverse map and covers nothing.
    if (quad.unitToPixel.Determinant() == 0.0f) return;
    Affine2D inv = quad.unitToPixel.Inverse();
    Sampler smp;
    const Texture2D* tex = quad.texture;
    if (tex && tex->data() && tex->width() > 0) {
        smp.texels = tex->data();
        smp.stride = tex->width();
        smp.originX = quad.texels.x;
        smp.originY = quad.texels.y;
        smp.sizeX = quad.texels.width;
        smp.sizeY = quad.texels.height;
        // The rectangle may have a negative width or height, so the ends are sorted before they
        // become bounds. The sampler keeps the signed size for the direction.
        float lx = std::min(quad.texels.xMin(), quad.texels.xMax()), hx = std::max(quad.texels.xMin(), quad.texels.xMax());
        float ly = std::min(quad.texels.yMin(), quad.texels.yMax()), hy = std::max(quad.texels.yMin(), quad.texels.yMax());
        smp.minX = std::clamp(static_cast<int>(std::floor(lx)), 0, tex->width() - 1);
        smp.maxX = std::clamp(static_cast<int>(std::ceil(hx)) - 1, smp.minX, tex->width() - 1);
        smp.minY = std::clamp(static_cast<int>(std::floor(ly)), 0, tex->height() - 1);
        smp.maxY = std::clamp(static_cast<int>(std::ceil(hy)) - 1, smp.minY, tex->height() - 1);
        if (quad.bilinear) DispatchEffects<true, true>(target, b, quad, inv, smp);
        else DispatchEffects<true, false>(target, b, quad, inv, smp);
    } else if (!tex) {
        DispatchEffects<false, false>(target, b, quad, inv, smp);
    }
}

} // namespace Engine
