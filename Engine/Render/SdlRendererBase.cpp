#include "Engine/Render/SdlRendererBase.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Engine/Core/Log.h"

namespace Engine {

namespace {

// Values outside 0 to 1 are clamped, and the rest rounded: 0.5 becomes 127.5 and then 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that only touch do not intersect: {0, 0, 10, 10} and {10, 0, 5, 5} give x0 = x1 =
    // 10.
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// An axis-aligned rectangle of one colour, made of two triangles, with its texture
// mapped straight (maybe mirrored, maybe a part of it) onto it.
struct RectQuad {
    Rect destination{};
    Rect uv{};  // u, v of the left top corner and the extents, all positive
    bool flipX = false, flipY = false;
    Color color{};
};

// Recognizes a rectangle by the positions and texture coordinates of its six corners, in whatever
// order they come. No indices means that the six vertices are taken in turn. Any doubt yields
// nullopt, and the mesh goes on to the general paths.
std::optional<RectQuad> AsRectQuad(std::span<const Vertex> vertices, std::span<const int> indices) {
    constexpr float eps = 1e-3f;
    std::array<int, 6> order{};
    if (indices.empty()) {
        if (vertices.size() != 6) return std::nullopt;
        for (int i = 0; i < 6; ++i) order[static_cast<std::size_t>(i)] = i;
    } else {
        if (indices.size() != 6) return std::nullopt;
        for (std::size_t i = 0; i < 6; ++i) {
            // Checked here because the loops below use these numbers as vertex positions without
            // another test.
            if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size()) return std::nullopt;
            order[i] = indices[i];
        }
    }
    const Vertex& first = vertices[static_cast<std::size_t>(order[0])];
    float x0 = first.position.x, x1 = x0, y0 = first.position.y, y1 = y0;
    for (int index : order) {
        const Vertex& v = vertices[static_cast<std::size_t>(index)];
        // A rectangle fill or copy takes one colour, so a gradient has to stay a mesh.
        if (v.color != first.color) return std::nullopt;
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    // Below this width or height a corner would count as left and right, or top and bottom, at
    // once.
    if (x1 - x0 < eps || y1 - y0 < eps) return std::nullopt;
    // Every corner is a rectangle corner, with one u per side and one v per side.
    std::optional<float> uLeft, uRight, vTop, vBottom;
    const auto agree = [](std::optional<float>& slot, float value) {
        // The first corner on a side sets its texture coordinate, and later ones must match it; a
        // skewed or turned mapping fails here.
        if (!slot) slot = value;
        return std::fabs(*slot - value) < 1e-4f;
    };
    std::array<int, 6> corner{};  // 0 left top, 1 right top, 2 left bottom, 3 right bottom
    for (std::size_t i = 0; i < 6; ++i) {
        const Vertex& v = vertices[static_cast<std::size_t>(order[i])];
        const bool left = std::fabs(v.position.x - x0) < eps, right = std::fabs(v.position.x - x1) < eps;
        const bool top = std::fabs(v.position.y - y0) < eps, bottom = std::fabs(v.position.y - y1) < eps;
        if (!(left || right) || !(top || bottom)) return std::nullopt;
        if (!agree(left ? uLeft : uRight, v.uv.x) || !agree(top ? vTop : vBottom, v.uv.y)) return std::nullopt;
        // Two bits name the corner, 1 for right and 2 for bottom, so that opposite corners always
        // add up to 3.
        corner[i] = (right ? 1 : 0) + (bottom ? 2 : 0);
    }
    // Two triangles of three different corners each, split along a diagonal.
    const auto missing = [&corner](std::size_t from) {
        int seen = 0;
        // Gathers a triangle's corners as bits: 0, 1 and 2 give 0b0111, so corner 3 is missing. A
        // repeated corner sets fewer than three bits and gives -1.
        for (std::size_t i = from; i < from + 3; ++i) seen |= 1 << corner[i];
        if (seen == 0b1111 || __builtin_popcount(static_cast<unsigned>(seen)) != 3) return -1;
        for (int c = 0; c < 4; ++c)
            if (!(seen & (1 << c))) return c;
        return -1;
    };
    const int a = missing(0), b = missing(3);
    // The triangles fill the rectangle only when their missing corners are opposite: 0 and 3, or 1
    // and 2, both give 3 under xor. Missing 0 and 1 gives 1, which means they overlap and leave a
    // gap.
    if (a < 0 || b < 0 || (a ^ b) != 3) return std::nullopt;
    if (!uLeft || !uRight || !vTop || !vBottom) return std::nullopt;

    RectQuad quad;
    quad.destination = {x0, y0, x1 - x0, y1 - y0};
    // A texture coordinate that falls from left to right is kept as a mirror flag, so that the
    // stored extents can be positive.
    quad.flipX = *uLeft > *uRight;
    quad.flipY = *vTop > *vBottom;
    quad.uv = {std::min(*uLeft, *uRight), std::min(*vTop, *vBottom), std::fabs(*uRight - *uLeft), std::fabs(*vBottom - *vTop)};
    quad.color = first.color;
    return quad;
}

// A float coordinate as SDL's software renderer turns it into pixels: truncated toward zero.
int Truncate(float v) {
    // A float outside int's range must not be cast, so large values stop at a bound that leaves
    // room to add a width to a position.
    constexpr float limit = 1.0e9f;
    return static_cast<int>(std::clamp(v, -limit, limit));
}

// Exact x / 255 for x in 0 .. 255 * 255.
inline std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// A row set to one value, several pixels a store (the compiler leaves std::fill of
// 32-bit values to one pixel a store).
void FillRow(std::uint32_t* row, int count, std::uint32_t value) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(value));
    // Unaligned stores, as a row may begin at any pixel. A count of 23 is one turn of 16, one of 4
    // and three single pixels.
    for (; i + 16 <= count; i += 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i + 4), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i + 8), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i + 12), four);
    }
    for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), four);
#endif
    for (; i < count; ++i) row[i] = value;
}

// A row blended with one colour, as SDL's blended rectangle fill does it: the colour
// premultiplied once, each channel then d * (255 - a) / 255 + c.
void BlendFillRow(std::uint32_t* row, int count, std::uint32_t pr, std::uint32_t pg, std::uint32_t pb, std::uint32_t a) {
    const std::uint32_t inva = 255 - a;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i factor = _mm_set1_epi16(static_cast<short>(inva));
    const __m128i one = _mm_set1_epi16(1);
    // Listed from the highest lane down, which puts blue lowest, as in the bytes of an ARGB word
    // on a little-endian machine.
    const __m128i add = _mm_set_epi16(static_cast<short>(a), static_cast<short>(pr), static_cast<short>(pg), static_cast<short>(pb),
                                      static_cast<short>(a), static_cast<short>(pr), static_cast<short>(pg), static_cast<short>(pb));
    const auto blend = [&](__m128i d) {
        const __m128i x = _mm_mullo_epi16(d, factor);
        // The same steps as Div255. The largest product is 65025, and with 1 and 254 added it is
        // 65280, still within 16 unsigned bits.
        const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
        return _mm_add_epi16(q, add);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i lo = blend(_mm_unpacklo_epi8(d, zero));
        const __m128i hi = blend(_mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_packus_epi16(lo, hi));
    }
#endif
    // Finishes what the vector loop left, with equal results. Example: 200 in the target under
    // colour 100 at alpha 128 gives 25400 / 255 = 99 plus the premultiplied 50, so 149. The sum
    // cannot pass 255, as the parts are at most 255 - a and a.
    for (; i < count; ++i) {
        const std::uint32_t d = row[i];
        const std::uint32_t b = Div255((d & 0xFF) * inva) + pb;
        const std::uint32_t g = Div255(((d >> 8) & 0xFF) * inva) + pg;
        const std::uint32_t r = Div255(((d >> 16) & 0xFF) * inva) + pr;
        const std::uint32_t al = Div255((d >> 24) * inva) + a;
        row[i] = (al << 24) | (r << 16) | (g << 8) | b;
    }
}

// One pixel of a copy with per-pixel alpha, as SDL's ARGB to ARGB alpha blitter does it:
// transparent pixels leave the target, opaque ones replace it, the others are mixed
// with shifts by 8 (not divisions by 255), the target's alpha kept apart.
inline std::uint32_t BlendPixel(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t alpha = s >> 24;
    if (alpha == 0) return d;
    if (alpha == 255) return s;
    const std::uint32_t inv = 255 - alpha;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        // With alpha 128, 200 over 100 gives 25600 >> 8 = 100 plus 12700 >> 8 = 49, so 149 where
        // exact division would give about 150.
        out |= (((sc * alpha) >> 8) + ((dc * inv) >> 8)) << shift;
    }
    const std::uint32_t da = d >> 24;
    // The source counts as 255 here and not as its own alpha. Alpha 128 over an opaque target
    // gives 127 + 126 = 253.
    out |= (((alpha * 255) >> 8) + ((da * inv) >> 8)) << 24;
    return out;
}

void BlendCopyRow(std::uint32_t* dst, const std::uint32_t* src, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    const __m128i low8 = _mm_set1_epi16(0xFF);
    const auto mix = [&](__m128i s, __m128i d, __m128i a) {
        // Forces the source factor to 255 in the alpha lane only, the vector form of the separate
        // alpha line in BlendPixel.
        const __m128i sf = _mm_or_si128(a, alphaLane);
        // For values from 0 to 255, xor with 255 is the same as 255 minus the value.
        const __m128i df = _mm_xor_si128(a, low8);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, sf), 8), _mm_srli_epi16(_mm_mullo_epi16(d, df), 8));
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
        const int clearMask = _mm_movemask_epi8(clear);
        // Four clear pixels leave the target alone, without even a read; four opaque ones below
        // are stored without mixing. Pictures with large empty or solid areas take these two ways
        // most.
        if (clearMask == 0xFFFF) continue;
        const int opaqueMask = _mm_movemask_epi8(opaque);
        if (opaqueMask == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i a2 = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));  // a, a in each pixel
        // Doubling each 32-bit lane spreads a pixel's alpha pair over all four of its channels.
        const __m128i lo = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a2, a2));
        const __m128i hi = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a2, a2));
        __m128i out = _mm_packus_epi16(lo, hi);
        // Opaque pixels take the source and clear ones keep the target, because the shift by 8
        // would darken both: 255 * 255 >> 8 is 254.
        out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    for (; i < count; ++i) dst[i] = BlendPixel(src[i], dst[i]);
}

// A row of a picture tinted as a tinted copy of it is made: each channel, alpha too,
// times the tint's, divided by 255 and rounded.
void TintRow(std::uint32_t* out, const std::uint32_t* in, int count, SDL_Color tint) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i factor = _mm_set_epi16(static_cast<short>(tint.a), static_cast<short>(tint.r), static_cast<short>(tint.g),
                                         static_cast<short>(tint.b), static_cast<short>(tint.a), static_cast<short>(tint.r),
                                         static_cast<short>(tint.g), static_cast<short>(tint.b));
    const __m128i half = _mm_set1_epi16(127), one = _mm_set1_epi16(1);
    const auto modulate = [&](__m128i p) {
        // Adding 127 before the division rounds to nearest: 201 * 128 = 25728 becomes 25855, and /
        // 255 gives 101 instead of 100. The largest value is 65407 with Div255's terms, so 16 bits
        // suffice.
        const __m128i x = _mm_add_epi16(_mm_mullo_epi16(p, factor), half);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i lo = modulate(_mm_unpacklo_epi8(p, zero)), hi = modulate(_mm_unpackhi_epi8(p, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t p = in[i];
        const std::uint32_t b = Div255((p & 0xFF) * tint.b + 127), g = Div255(((p >> 8) & 0xFF) * tint.g + 127);
        const std::uint32_t r = Div255(((p >> 16) & 0xFF) * tint.r + 127), a = Div255((p >> 24) * tint.a + 127);
        out[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
}


} // namespace

// A turned rectangle showing a whole texture (a rotated sprite): where it is, as the
// upright rectangle turned about its centre.
struct TurnedQuad {
    Rect destination{};
    // Taken from the direction of the texture's u axis. With y growing downward, a positive angle
    // turns clockwise on the screen.
    float degrees = 0.0f;
    // One mirror flag is enough: a picture mirrored left to right comes out as one mirrored top to
    // bottom and turned by 180 degrees.
    bool flipY = false;
    Color color{};
};

namespace {

// Finds the upright rectangle and angle behind four vertices that show a whole texture. AsRectQuad
// has been tried before it, so what arrives here is normally at an angle.
std::optional<TurnedQuad> AsTurnedQuad(std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.size() != 4 || indices.size() != 6) return std::nullopt;
    const Vertex* corners[4] = {};  // uv (0,0), (1,0), (0,1), (1,1)
    for (const Vertex& v : vertices) {
        if (v.color != vertices[0].color) return std::nullopt;
        // Compared exactly, since only a picture shown from edge to edge qualifies; a part of a
        // texture goes the mesh way.
        const bool u0 = v.uv.x == 0.0f, u1 = v.uv.x == 1.0f, v0 = v.uv.y == 0.0f, v1 = v.uv.y == 1.0f;
        if (!(u0 || u1) || !(v0 || v1)) return std::nullopt;
        const Vertex*& slot = corners[(u1 ? 1 : 0) + (v1 ? 2 : 0)];
        // A corner seen twice is refused, so after four vertices all four slots are filled.
        if (slot) return std::nullopt;
        slot = &v;
    }
    const Vector2 p00 = corners[0]->position, eu = corners[1]->position - p00, ev = corners[2]->position - p00;
    const float width = eu.Magnitude(), height = ev.Magnitude();
    if (width < 1e-3f || height < 1e-3f) return std::nullopt;
    const Vector2 far = p00 + eu + ev;
    // The dot product divided by both lengths is the cosine of the angle between the edges, so
    // they must be square to each other within 0.001. The fourth corner may be off by a hundredth
    // of a pixel.
    if (std::fabs(eu.x * ev.x + eu.y * ev.y) > 1e-3f * width * height || Vector2::Distance(far, corners[3]->position) > 1e-2f)
        return std::nullopt;
    // Both triangles share the diagonal from uv (0,0) to (1,1) or from (1,0) to (0,1).
    const auto at = [&](int i) { return &vertices[static_cast<std::size_t>(indices[static_cast<std::size_t>(i)])]; };
    const auto has = [&](int from, const Vertex* v) { return at(from) == v || at(from + 1) == v || at(from + 2) == v; };
    for (int i : {0, 3})
        if (at(i) == at(i + 1) || at(i) == at(i + 2) || at(i + 1) == at(i + 2)) return std::nullopt;
    const bool mainDiagonal = has(0, corners[0]) && has(0, corners[3]) && has(3, corners[0]) && has(3, corners[3]);
    const bool otherDiagonal = has(0, corners[1]) && has(0, corners[2]) && has(3, corners[1]) && has(3, corners[2]);
    if (!mainDiagonal && !otherDiagonal) return std::nullopt;

    TurnedQuad quad;
    const float radians = std::atan2(eu.y, eu.x);
    quad.degrees = radians * 180.0f / 3.14159265358979f;
    // The texture's v runs down the screen when unturned; mirrored when it runs up.
    quad.flipY = (-std::sin(radians) * ev.x + std::cos(radians) * ev.y) < 0.0f;
    const Vector2 centre = p00 + (eu + ev) * 0.5f;
    // Turning about the centre leaves it in place, so the upright rectangle is built around it.
    // With p00 (10, 0), eu (0, 4) and ev (-2, 0), the angle is 90 degrees, the centre (9, 2) and
    // the rectangle {7, 1, 4, 2}.
    quad.destination = {centre.x - width / 2.0f, centre.y - height / 2.0f, width, height};
    quad.color = vertices[0].color;
    return quad;
}

// The same quad as six corners of two triangles, without indices (as a picture of the
// user interface draws itself): the four corners once each, and their order.
std::optional<TurnedQuad> AsTurnedTriangles(std::span<const Vertex> vertices) {
    if (vertices.size() != 6) return std::nullopt;
    std::array<Vertex, 4> corners{};
    std::array<int, 6> order{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        std::size_t found = 0;
        while (found < count && !(Vector2::Distance(corners[found].position, vertices[i].position) < 1e-3f &&
                                  corners[found].uv == vertices[i].uv))
            ++found;
        if (found == count) {
            if (count == corners.size()) return std::nullopt;
            corners[count++] = vertices[i];
        }
        order[i] = static_cast<int>(found);
    }
    if (count != 4) return std::nullopt;
    return AsTurnedQuad(corners, order);
}

} // namespace

SdlRendererBase::~SdlRendererBase() { Detach(); }

// Takes over the renderer, which Detach later destroys; the target surface is only referred to and
// not freed here. A null renderer is accepted, and the drawing calls then return early.
void SdlRendererBase::Attach(SDL_Renderer* renderer, SDL_Surface* target) {
    Detach();
    renderer_ = renderer;
    // A fresh token for this renderer. Textures made from now on hold a weak reference to it,
    // which expires when Detach lets it go.
    alive_ = std::make_shared<int>(0);
    software_ = false;
    if (renderer_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info{};
        // If SDL gives no information, the flag stays false and with it the direct paths and
        // tinted copies stay off.
        if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    Retarget(target);
}

void SdlRendererBase::Retarget(SDL_Surface* target) {
    // The pixel pointer and size are compared too, since the same surface object may have been
    // given another buffer.
    if (target == target_ && (!target || (target->w == targetSize_.width && target->h == targetSize_.height &&
                                          target->pixels == targetPixels_)))
        return;
    // Kept triangles were cut to the old target's size, and the uncleared ranges to its rows, so
    // neither can be carried over.
    DropScratch();
    pendingClear_.reset();
    uncleared_.clear();
    target_ = nullptr;
    // A window's surface stores no alpha (XRGB): the colour bytes are laid out as in
    // ARGB, and what lands in the fourth byte is never shown.
    const bool argbLayout = target && (target->format->format == SDL_PIXELFORMAT_ARGB8888 || target->format->format == SDL_PIXELFORMAT_RGB888);
    // Direct writing needs a software renderer, memory that is reachable without a lock, and rows
    // that can be addressed as whole 32-bit words. Otherwise target_ stays null and every draw
    // goes through SDL.
    if (renderer_ && software_ && argbLayout && !SDL_MUSTLOCK(target) && target->pitch % 4 == 0) {
        target_ = target;
        targetSize_ = {target->w, target->h};
        targetPixels_ = target->pixels;
        clipX0_ = clipY0_ = 0;
        clipX1_ = target->w;
        clipY1_ = target->h;
    }
}

void SdlRendererBase::DropScratch() {
    triangles_.clear();
    trianglePixelCount_ = 0;
    // The renderer goes before the surface it draws on.
    if (scratchRenderer_) SDL_DestroyRenderer(scratchRenderer_);
    if (scratch_) SDL_FreeSurface(scratch_);
    scratchRenderer_ = nullptr;
    scratch_ = nullptr;
}

void SdlRendererBase::Detach() {
    DropScratch();
    target_ = nullptr;
    pendingClear_.reset();
    // Let go before the renderer is destroyed, because SDL frees a renderer's textures with it and
    // their handles must not be used after that.
    alive_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void SdlRendererBase::BeginFrame() {
    // Clips left over from a frame that popped too few do not reach into this one.
    clipStack_.clear();
    clippedAway_ = false;
    if (renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
    if (target_) {
        clipX0_ = clipY0_ = 0;
        clipX1_ = target_->w;
        clipY1_ = target_->h;
    }
}

void SdlRendererBase::Clear(Color color) {
    if (!renderer_) return;
    const SDL_Color c = ToSdl(color);
    if (target_) {
        // Written when something else is drawn first; often a full opaque fill is, and
        // then the target is not filled twice.
        // Everything SDL still has queued lands before the clear.
        SDL_RenderFlush(renderer_);
        pendingClear_ = (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
        // Each row starts as one range over its full width, {0, 800} for an 800 pixel target, and
        // later draws cut pieces out. A second Clear replaces both the colour and the ranges, so
        // the first is never written where nothing was drawn.
        uncleared_.resize(static_cast<std::size_t>(target_->h));
        for (auto& row : uncleared_) row.assign(1, {0, target_->w});
        return;
    }
    // Clearing replaces pixels; it is not clipped.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRendererBase::DrawTexture(const Texture& texture, const TextureDraw& draw) {
    if (!renderer_ || !texture.IsDrawable() || clippedAway_ || draw.color.a <= 0.0f) return;
    SDL_FRect destination{draw.destination.x, draw.destination.y, draw.destination.width, draw.destination.height};
    SDL_Rect source{0, 0, texture.Width(), texture.Height()};
    if (draw.source) {
        source = {static_cast<int>(std::lround(draw.source->x)), static_cast<int>(std::lround(draw.source->y)),
                  static_cast<int>(std::lround(draw.source->width)), static_cast<int>(std::lround(draw.source->height))};
    }
    // A picture made for the size it is drawn at (text, rasterized art) lands on whole
    // pixels at its own size: crisp, and copied instead of resampled.
    if (draw.rotation == 0.0f && std::fabs(destination.w - static_cast<float>(source.w)) < 1.0f &&
        std::fabs(destination.h - static_cast<float>(source.h)) < 1.0f) {
        destination.x = std::round(destination.x + (destination.w - static_cast<float>(source.w)) / 2.0f);
        destination.y = std::round(destination.y + (destination.h - static_cast<float>(source.h)) / 2.0f);
        destination.w = static_cast<float>(source.w);
        destination.h = static_cast<float>(source.h);
    }
    if (target_ && draw.rotation == 0.0f && draw.flip == Flip::None && !texture.Argb().empty() && source.x >= 0 && source.y >= 0 &&
        source.w > 0 && source.h > 0 && source.x + source.w <= texture.Width() && source.y + source.h <= texture.Height() &&
        Truncate(destination.w) == source.w && Truncate(destination.h) == source.h) {
        // Tinted on the way, as the tinted copy would be: no copy is kept.
        DirectCopy(texture, source.x, source.y, source.w, source.h, Truncate(destination.x), Truncate(destination.y), ToSdl(draw.color));
        return;
    }
    Vector2 pivot = draw.pivot.value_or(Vector2{draw.destination.width / 2, draw.destination.height / 2});
    // A whole picture turned is drawn from its framed copy: the frame's pixels widen the
    // destination by the same scale, and the pivot moves with the corner.
    const bool whole = source.x == 0 && source.y == 0 && source.w == texture.Width() && source.h == texture.Height();
    const Texture& turnable = draw.rotation != 0.0f && whole ? ForTurning(texture) : texture;
    if (&turnable != &texture && source.w > 0 && source.h > 0) {
        const float sx = destination.w / static_cast<float>(source.w), sy = destination.h / static_cast<float>(source.h);
        source = {0, 0, turnable.Width(), turnable.Height()};
        destination.x -= TurnMargin * sx;
        destination.y -= TurnMargin * sy;
        destination.w += 2 * TurnMargin * sx;
        destination.h += 2 * TurnMargin * sy;
        pivot = {pivot.x + TurnMargin * sx, pivot.y + TurnMargin * sy};
    }
    Color tint = draw.color;
    const Texture& drawn = ForTint(turnable, tint);
    SDL_Texture* handle = drawn.Handle();
    if (!handle) return;
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(handle, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(handle, c.a);
    const SDL_FPoint center{pivot.x, pivot.y};
    if (pendingClear_) {
        if (draw.rotation == 0.0f) {
            SettleClearFor(destination.x, destination.y, destination.x + destination.w, destination.y + destination.h);
        } else {
            // The turned rectangle's bounds, about its pivot; SDL's turned copy may reach a
            // pixel or two further, hence the wider margin.
            const float radians = draw.rotation * 3.14159265358979f / 180.0f;
            const float cs = std::cos(radians), sn = std::sin(radians);
            const float px = destination.x + center.x, py = destination.y + center.y;
            float x0 = px, x1 = px, y0 = py, y1 = py;
            for (const auto& [cx, cy] : {std::pair{0.0f, 0.0f}, std::pair{destination.w, 0.0f}, std::pair{0.0f, destination.h},
                                         std::pair{destination.w, destination.h}}) {
                const float dx = cx - center.x, dy = cy - center.y;
                const float x = px + dx * cs - dy * sn, y = py + dx * sn + dy * cs;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
            if (std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1))
                SettleClearFor(x0 - 4.0f, y0 - 4.0f, x1 + 4.0f, y1 + 4.0f);
            else
                ApplyPendingClear();
        }
    }
    if (draw.rotation == 0.0f && draw.flip == Flip::None) {
        SDL_RenderCopyF(renderer_, handle, &source, &destination);
        return;
    }
    SDL_RenderCopyExF(renderer_, handle, &source, &destination, draw.rotation, &center,
                      static_cast<SDL_RendererFlip>(static_cast<int>(draw.flip)));
}

void SdlRendererBase::FillRect(const Rect& rect, Color color) {
    if (!renderer_ || clippedAway_ || color.a <= 0.0f) return;
    const SDL_Color c = ToSdl(color);
    if (target_) {
        // Blending with no alpha leaves every pixel as it was.
        if (c.a == 0) return;
        DirectFill(Truncate(rect.x), Truncate(rect.y), std::max(Truncate(rect.width), 1), std::max(Truncate(rect.height), 1), c.r,
                   c.g, c.b, c.a);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
    // Opaque fills need no blending (much faster in software).
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &r);
    // Blending is the setting the other draws expect, as Attach left it.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Removes the area from the ranges still waiting for the clear, and fills it with the clear colour
// if write is set. The ends are exclusive and the area must lie inside the target, as it indexes
// both rows and pixels. Without write the caller promises to cover every pixel of it.
void SdlRendererBase::SettleClear(int x0, int y0, int x1, int y1, bool write) const {
    if (!pendingClear_ || x1 <= x0 || y1 <= y0) return;
    const std::uint32_t value = *pendingClear_;
    auto* base = static_cast<std::uint8_t*>(target_->pixels);
    for (int y = y0; y < y1; ++y) {
        auto& row = uncleared_[static_cast<std::size_t>(y)];
        auto* pixels = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * target_->pitch);
        // The ranges are in order and apart: start at the first that ends right of x0.
        std::size_t i = static_cast<std::size_t>(
            std::partition_point(row.begin(), row.end(), [x0](const std::pair<int, int>& r) { return r.second <= x0; }) - row.begin());
        while (i < row.size()) {
            const auto [from, to] = row[i];
            // Ranges are sorted, so nothing further in this row can reach the area.
            if (from >= x1) break;
            const int lo = std::max(from, x0), hi = std::min(to, x1);
            if (lo >= hi) {
                ++i;
                continue;
            }
            if (write) FillRow(pixels + lo, hi - lo, value);
            // The area lies inside the range, which splits in two: {0, 800} less 100 to 300 leaves
            // {0, 100} and {300, 800}. Both are passed over, as neither meets the area any more.
            if (from < lo && hi < to) {
                row[i] = {from, lo};
                row.insert(row.begin() + static_cast<std::ptrdiff_t>(i) + 1, {hi, to});
                i += 2;
            } else if (from < lo) {
                row[i++] = {from, lo};
            } else if (hi < to) {
                row[i++] = {hi, to};
            } else {
                // The next range moves into this place, so i must not advance.
                row.erase(row.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
}

void SdlRendererBase::ApplyPendingClear() const {
    if (!pendingClear_ || !target_) return;
    SettleClear(0, 0, target_->w, target_->h, true);
    // With the colour gone, further settling returns at once and the ranges left in uncleared_
    // mean nothing.
    pendingClear_.reset();
}

void SdlRendererBase::SettleClearFor(float x0, float y0, float x1, float y1) const {
    if (!pendingClear_ || !target_) return;
    // A margin for SDL's own rounding of edges.
    constexpr float margin = 2.0f;
    // Bounds of 10.3 and 20.1 become 8 and 23 with the margin. They are cut to the clip, because
    // SDL draws nothing outside it and the clear there can go on waiting.
    const int left = std::max(Truncate(std::floor(x0 - margin)), clipX0_), top = std::max(Truncate(std::floor(y0 - margin)), clipY0_);
    const int right = std::min(Truncate(std::ceil(x1 + margin)), clipX1_), bottom = std::min(Truncate(std::ceil(y1 + margin)), clipY1_);
    SettleClear(left, top, right, bottom, true);
}

void SdlRendererBase::DirectFill(int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    // The clip bounds lie within the target, so whatever is left after this cut can be written
    // without further checks.
    const long long x0 = std::max<long long>(x, clipX0_), y0 = std::max<long long>(y, clipY0_);
    const long long x1 = std::min<long long>(static_cast<long long>(x) + w, clipX1_);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + h, clipY1_);
    if (x1 <= x0 || y1 <= y0) return;
    // SDL queues its draws; unless they land first, an older one would appear on top of this fill.
    SDL_RenderFlush(renderer_);
    // Pixels an opaque fill covers need no clear beneath.
    SettleClear(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1), a != 255);
    auto* base = static_cast<std::uint8_t*>(target_->pixels);
    const int count = static_cast<int>(x1 - x0);
    if (a == 255) {
        const std::uint32_t value = 0xFF000000u | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
        for (long long row = y0; row < y1; ++row)
            FillRow(reinterpret_cast<std::uint32_t*>(base + row * target_->pitch) + x0, count, value);
        return;
    }
    // Premultiplied once for all pixels: 200 at alpha 128 is 25600 / 255 = 100.
    const std::uint32_t pr = Div255(std::uint32_t{r} * a), pg = Div255(std::uint32_t{g} * a), pb = Div255(std::uint32_t{b} * a);
    for (long long row = y0; row < y1; ++row)
        BlendFillRow(reinterpret_cast<std::uint32_t*>(base + row * target_->pitch) + x0, count, pr, pg, pb, a);
}

bool SdlRendererBase::EnsureScratch(int width, int height) {
    // A larger scratch is reused, and callers look only at the corner they asked for.
    if (scratch_ && scratch_->w >= width && scratch_->h >= height) return true;
    // Grows to the largest triangle yet (not the whole target).
    const int w = std::max(width, scratch_ ? scratch_->w : 0), h = std::max(height, scratch_ ? scratch_->h : 0);
    // Each side keeps its largest value: a scratch of 100 x 20 asked for 50 x 40 becomes 100 x 40.
    if (scratchRenderer_) SDL_DestroyRenderer(scratchRenderer_);
    if (scratch_) SDL_FreeSurface(scratch_);
    scratchRenderer_ = nullptr;
    scratch_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scratch_) return false;
    scratchRenderer_ = SDL_CreateSoftwareRenderer(scratch_);
    // Both members are null after a failure, so the next call tries again from the start.
    if (!scratchRenderer_) {
        SDL_FreeSurface(scratch_);
        scratch_ = nullptr;
        return false;
    }
    // Written as they are: what SDL then blends onto the target.
    SDL_SetRenderDrawBlendMode(scratchRenderer_, SDL_BLENDMODE_NONE);
    return true;
}

std::size_t SdlRendererBase::TriangleKeyHash::operator()(const TriangleKey& key) const {
    std::uint64_t h = 1469598103934665603ull;
    // Mixes in the words of the key, the bits of three positions and one colour, so the order of
    // the corners matters as well.
    for (const std::uint32_t part : key.bits) h = (h ^ part) * 1099511628211ull;
    return static_cast<std::size_t>(h);
}

// Draws a mesh of one colour from kept pixels, a triangle at a time. False hands the mesh to SDL
// in DrawGeometry. Colours, indices and positions are checked for the whole mesh before the first
// triangle is drawn. The positions' bits are the key, so an unchanged shape is found again in the
// next frame, while one that moves by a fraction of a pixel is made anew.
bool SdlRendererBase::DrawTrianglesDirect(const std::vector<SDL_Vertex>& vertices, std::span<const int> indices) {
    const std::size_t count = indices.empty() ? vertices.size() : indices.size();
    // Zero vertices or an incomplete last triangle are left to SDL.
    if (count == 0 || count % 3 != 0) return false;
    const auto at = [&](std::size_t i) -> const SDL_Vertex& {
        return vertices[indices.empty() ? i : static_cast<std::size_t>(indices[i])];
    };
    for (std::size_t i = 0; i < count; ++i) {
        if (!indices.empty() && (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size())) return false;
        const SDL_Vertex& v = at(i);
        const SDL_Color& c0 = at(0).color;
        if (v.color.r != c0.r || v.color.g != c0.g || v.color.b != c0.b || v.color.a != c0.a) return false;
        // The limit keeps the later casts to int in range.
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || std::fabs(v.position.x) > 1.0e6f ||
            std::fabs(v.position.y) > 1.0e6f)
            return false;
    }
    // SDL draws two triangles in a row that make an upright rectangle as a rectangle;
    // those (and anything close) stay with SDL.
    const auto same = [](float a, float b) { return std::fabs(a - b) < 1.0e-3f; };
    // Looks at every two neighbouring triangles, not only at separate pairs: nine corners are
    // tested as 0 to 5 and as 3 to 8.
    for (std::size_t t = 3; t < count; t += 3) {
        std::array<SDL_FPoint, 6> points{};
        for (std::size_t k = 0; k < 6; ++k) points[k] = at(t - 3 + k).position;
        float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
        for (const auto& p : points) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        bool onCorners = true;
        for (const auto& p : points) onCorners = onCorners && (same(p.x, x0) || same(p.x, x1)) && (same(p.y, y0) || same(p.y, y1));
        if (onCorners) return false;
    }
    // A bound on what is kept: when reached, the triangles are drawn afresh.
    constexpr std::size_t maxTriangles = 4096, maxPixels = std::size_t{1} << 20;
    // Tested once per call and before any lookup, so a single mesh may go past the bound; the next
    // call then starts empty.
    if (triangles_.size() >= maxTriangles || trianglePixelCount_ >= maxPixels) {
        triangles_.clear();
        trianglePixelCount_ = 0;
    }
    for (std::size_t t = 0; t < count; t += 3) {
        TriangleKey key;
        for (std::size_t k = 0; k < 3; ++k) {
            // Copies the bits of the float, so equal keys mean exactly equal positions, with no
            // tolerance.
            std::memcpy(&key.bits[k * 2], &at(t + k).position.x, 4);
            std::memcpy(&key.bits[k * 2 + 1], &at(t + k).position.y, 4);
        }
        const SDL_Color& c = at(t).color;
        key.bits[6] = (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
        auto found = triangles_.find(key);
        if (found == triangles_.end()) {
            const SDL_Vertex corners[3] = {at(t), at(t + 1), at(t + 2)};
            float x0 = corners[0].position.x, x1 = x0, y0 = corners[0].position.y, y1 = y0;
            for (const SDL_Vertex& v : corners) {
                x0 = std::min(x0, v.position.x);
                x1 = std::max(x1, v.position.x);
                y0 = std::min(y0, v.position.y);
                y1 = std::max(y1, v.position.y);
            }
            TrianglePixels made;
            // The bounds get a few pixels of margin and are cut to the target: x from 10.5 to 20.2
            // gives left 8 and right 24, so 16 columns.
            const int left = std::max(static_cast<int>(std::floor(x0)) - 2, 0), top = std::max(static_cast<int>(std::floor(y0)) - 2, 0);
            const int right = std::min(static_cast<int>(std::ceil(x1)) + 3, target_->w);
            const int bottom = std::min(static_cast<int>(std::ceil(y1)) + 3, target_->h);
            // A triangle wholly outside the target is kept without pixels, so it costs only a
            // lookup when it comes again.
            if (right > left && bottom > top) {
                const SDL_Rect area{0, 0, right - left, bottom - top};
                if (!EnsureScratch(area.w, area.h)) return false;
                // Drawn moved by whole pixels to the scratch's corner: SDL covers the same
                // pixels there (a corner left of or above the target stays unmoved).
                SDL_Vertex moved[3] = {corners[0], corners[1], corners[2]};
                for (SDL_Vertex& v : moved) {
                    v.position.x -= static_cast<float>(left);
                    v.position.y -= static_cast<float>(top);
                }
                // Zeroed first, because what the triangle leaves uncovered must be transparent and
                // the scratch still holds the last one.
                SDL_FillRect(scratch_, &area, 0);
                SDL_RenderGeometry(scratchRenderer_, nullptr, moved, 3, nullptr, 0);
                // Without the flush the triangle might still be queued when its pixels are read
                // below.
                SDL_RenderFlush(scratchRenderer_);
                std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
                // Copied row by row: the scratch may be wider than the area, while the kept pixels
                // are packed.
                for (int y = 0; y < area.h; ++y)
                    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(area.w),
                                static_cast<const std::uint8_t*>(scratch_->pixels) + static_cast<std::ptrdiff_t>(y) * scratch_->pitch,
                                static_cast<std::size_t>(area.w) * 4);
                made.x = left;
                made.y = top;
                // This texture only carries pixels for DirectCopy; it has no SDL handle and
                // belongs to no renderer.
                made.pixels = std::make_shared<Texture>(nullptr, area.w, area.h, std::weak_ptr<void>{});
                made.pixels->KeepArgb(std::move(pixels), false);
                trianglePixelCount_ += static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h);
            }
            found = triangles_.emplace(key, std::move(made)).first;
        }
        const TrianglePixels& drawn = found->second;
        // White, since the colour is already in the pixels. The clip is applied in the copy, so
        // kept triangles serve under any clip.
        if (drawn.pixels)
            DirectCopy(*drawn.pixels, 0, 0, drawn.pixels->Width(), drawn.pixels->Height(), drawn.x, drawn.y, SDL_Color{255, 255, 255, 255});
    }
    return true;
}

// Blends a part of a picture onto the target at its own size. The caller guarantees that the
// source part lies inside the picture and that its ARGB words are kept; the destination may reach
// outside the clip.
void SdlRendererBase::DirectCopy(const Texture& texture, int sx, int sy, int w, int h, int dx, int dy, SDL_Color tint) {
    if (tint.a == 0) return;
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    // The part of the destination inside the clip, and the source pixels that land there.
    long long x0 = dx, y0 = dy, x1 = static_cast<long long>(dx) + w, y1 = static_cast<long long>(dy) + h;
    x0 = std::max<long long>(x0, clipX0_);
    y0 = std::max<long long>(y0, clipY0_);
    x1 = std::min<long long>(x1, clipX1_);
    y1 = std::min<long long>(y1, clipY1_);
    if (x1 <= x0 || y1 <= y0) return;
    SDL_RenderFlush(renderer_);
    // Written and not merely dropped, as in an opaque fill, because see-through source pixels show
    // what lies beneath.
    SettleClear(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1), true);
    auto* base = static_cast<std::uint8_t*>(target_->pixels);
    const std::uint32_t* pixels = texture.Argb().data();
    const int count = static_cast<int>(x1 - x0);
    const auto& visible = texture.VisibleColumns();
    for (long long row = y0; row < y1; ++row) {
        // What the clip cut off at the left or top is skipped in the source too: with dx = -5 and
        // a clip from 0, copying starts five columns into the part.
        const long long srcRow = sy + (row - dy), srcCol = sx + (x0 - dx);
        const auto [first, end] = visible[static_cast<std::size_t>(srcRow)];
        // Columns outside the row's visible range are passed over, and a row with none is skipped
        // by the next line.
        const long long from = std::max<long long>(srcCol, first), to = std::min<long long>(srcCol + count, end);
        if (to <= from) continue;
        const std::uint32_t* source = pixels + srcRow * texture.Width() + from;
        if (tinted) {
            // One row of tinted pixels is enough at a time, and the buffer is reused between rows
            // and draws.
            tintedRow_.resize(static_cast<std::size_t>(to - from));
            TintRow(tintedRow_.data(), source, static_cast<int>(to - from), tint);
            source = tintedRow_.data();
        }
        // The target moves along with the skipped columns: for srcCol 5 and a first visible column
        // of 8 it starts three pixels right of x0.
        BlendCopyRow(reinterpret_cast<std::uint32_t*>(base + row * target_->pitch) + x0 + (from - srcCol), source,
                     static_cast<int>(to - from));
    }
}

void SdlRendererBase::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (!renderer_ || clippedAway_ || vertices.empty()) return;
    // Upright rectangles (most of a user interface) go through the rectangle paths, which
    // the software renderer fills many times faster than triangles.
    if (const auto quad = AsRectQuad(vertices, indices)) {
        if (!texture || !texture->IsDrawable()) {
            if (!texture) FillRect(quad->destination, quad->color);
            return;
        }
        if (quad->uv.width <= 0.0f || quad->uv.height <= 0.0f) return;
        TextureDraw draw;
        draw.destination = quad->destination;
        const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
        const bool whole = quad->uv.x <= 0.0f && quad->uv.y <= 0.0f && quad->uv.width >= 1.0f && quad->uv.height >= 1.0f;
        if (!whole) draw.source = Rect{quad->uv.x * w, quad->uv.y * h, quad->uv.width * w, quad->uv.height * h};
        draw.color = quad->color;
        draw.flip = MakeFlip(quad->flipX, quad->flipY);
        DrawTexture(*texture, draw);
        return;
    }
    if (software_ && texture && texture->IsDrawable() && texture->HasPixels()) {
        if (const auto turned = indices.empty() ? AsTurnedTriangles(vertices) : AsTurnedQuad(vertices, indices)) {
            DrawTurned(*texture, *turned);
            return;
        }
    }
    // One colour over a textured mesh: draw a tinted copy untinted (software renderers).
    const Texture* drawn = texture;
    std::optional<Color> uniform;
    if (texture && texture->IsDrawable() &&
        std::all_of(vertices.begin(), vertices.end(), [&](const Vertex& v) { return v.color == vertices[0].color; })) {
        Color tint = vertices[0].color;
        drawn = &ForTint(*texture, tint);
        if (drawn != texture) uniform = tint;
    }
    std::vector<SDL_Vertex> converted(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        converted[i].position = {vertices[i].position.x, vertices[i].position.y};
        converted[i].color = ToSdl(uniform ? *uniform : vertices[i].color);
        converted[i].tex_coord = {vertices[i].uv.x, vertices[i].uv.y};
    }
    if (target_ && !drawn && DrawTrianglesDirect(converted, indices)) return;
    if (pendingClear_) {
        float x0 = converted[0].position.x, x1 = x0, y0 = converted[0].position.y, y1 = y0;
        for (const SDL_Vertex& v : converted) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        if (std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1)) SettleClearFor(x0, y0, x1, y1);
        else ApplyPendingClear();
    }
    SDL_Texture* handle = drawn ? drawn->Handle() : nullptr;
    if (handle) {
        SDL_SetTextureColorMod(handle, 255, 255, 255);
        SDL_SetTextureAlphaMod(handle, 255);
    }
    if (SDL_RenderGeometry(renderer_, handle, converted.data(), static_cast<int>(converted.size()),
                           indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size())) != 0) {
        Log::Warning(std::string("[Renderer]: geometry was not drawn: ") + SDL_GetError());
    }
}

void SdlRendererBase::PushClipRect(const Rect& rect) {
    if (clipStack_.empty()) {
        clipStack_.push_back(rect);
    } else {
        // A nested clip can only shrink the current one: {0, 0, 100, 100} and then {50, 50, 100,
        // 100} leaves {50, 50, 50, 50}. No overlap is pushed as an empty rectangle, so that pops
        // stay balanced.
        clipStack_.push_back(Intersect(clipStack_.back(), rect).value_or(Rect{}));
    }
    ApplyClip();
}

void SdlRendererBase::PopClipRect() {
    if (clipStack_.empty()) {
        // An extra pop changes nothing but the log.
        Log::Warning("[Renderer]: PopClipRect without a matching PushClipRect");
        return;
    }
    clipStack_.pop_back();
    ApplyClip();
}

void SdlRendererBase::ApplyClip() {
    clippedAway_ = false;
    if (!renderer_) return;
    if (target_) {
        clipX0_ = clipY0_ = 0;
        clipX1_ = target_->w;
        clipY1_ = target_->h;
    }
    if (clipStack_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Edges are rounded outward: from 10.4 to 20.2 the clip covers pixels 10 to 20, with 21 as the
    // exclusive end.
    const Rect& r = clipStack_.back();
    // Whole pixels that the rect touches.
    const int x0 = static_cast<int>(std::floor(r.x));
    const int y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.width));
    const int y1 = static_cast<int>(std::ceil(r.y + r.height));
    if (x1 <= x0 || y1 <= y0) {
        // The drawing calls test this flag and return early, so SDL's old clip may stay set until
        // the next push or pop.
        clippedAway_ = true;
        return;
    }
    const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &clip);
    if (target_) {
        // Held within the target, because the direct paths use these bounds to address memory.
        clipX0_ = std::clamp(x0, 0, target_->w);
        clipY0_ = std::clamp(y0, 0, target_->h);
        clipX1_ = std::clamp(x1, 0, target_->w);
        clipY1_ = std::clamp(y1, 0, target_->h);
    }
}

void SdlRendererBase::EndFrame() {
    ApplyPendingClear();
    Present();
    ++presents_;
}

void SdlRendererBase::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

Size SdlRendererBase::OutputSize() const {
    Size size;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
    return size;
}

RgbaImage SdlRendererBase::ReadPixels() const {
    if (!renderer_) return {};
    const Size size = OutputSize();
    RgbaImage image(size.width, size.height);
    if (image.Empty()) return image;
    // The caller must see the cleared colour, so reading back writes the pending clear just as the
    // end of a frame does.
    ApplyPendingClear();
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), size.width * 4) != 0) {
        Log::Warning(std::string("[Renderer]: cannot read the frame: ") + SDL_GetError());
        return {};
    }
    return image;
}

SDL_Texture* SdlRendererBase::MakeSdlTexture(const std::uint32_t* argb, int width, int height, bool smooth) {
    // ARGB8888 is what SDL's software blitters (and most GPUs) handle fastest.
    SDL_Texture* handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    // Null tells the caller to go on with a texture that has a size but draws nothing.
    if (!handle) {
        Log::Warning(std::string("[Renderer]: cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(handle, nullptr, argb, width * 4);
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(handle, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return handle;
}

std::shared_ptr<Texture> SdlRendererBase::CreateTexture(const RgbaImage& image, TextureOptions options) {
    if (image.Empty()) return nullptr;
    // Without a renderer the texture still knows its size, so layout can go on; it has nothing to
    // draw with.
    if (!renderer_) return std::make_shared<Texture>(nullptr, image.width, image.height, std::weak_ptr<void>{});
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), image.width * 4);
    return CreateTextureFromArgb(std::move(argb), image.width, image.height, options);
}

std::shared_ptr<Texture> SdlRendererBase::CreateTextureFromArgb(std::vector<std::uint32_t> argb, int width, int height,
                                                                TextureOptions options) {
    // The word count must match the size exactly, since later code computes positions in the
    // buffer from width and height.
    if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return nullptr;
    if (!renderer_) return std::make_shared<Texture>(nullptr, width, height, std::weak_ptr<void>{});
    if (target_) {
        // Copied into the target without SDL almost always: the pixels are kept once,
        // here, and SDL gets a texture of its own only if it ever has to draw this one.
        auto texture = std::make_shared<Texture>(nullptr, width, height, std::weak_ptr<void>(alive_));
        texture->KeepArgb(std::move(argb), options.smooth);
        // The function captures this object and uses its renderer, so it is valid only until
        // Detach; the weak reference passed above expires at that moment.
        texture->MakeHandleOnDemand([this](const Texture& t) { return MakeSdlTexture(t.Argb().data(), t.Width(), t.Height(), t.Smooth()); });
        return texture;
    }
    SDL_Texture* handle = MakeSdlTexture(argb.data(), width, height, options.smooth);
    if (!handle) return std::make_shared<Texture>(nullptr, width, height, std::weak_ptr<void>{});
    auto texture = std::make_shared<Texture>(handle, width, height, std::weak_ptr<void>(alive_));
    // Software renderers make tinted copies from the straight-alpha pixels.
    if (software_) texture->KeepArgb(std::move(argb), options.smooth);
    return texture;
}

namespace {

// A picture turned and scaled onto a grid of pixels: what each pixel, measured from the
// turned picture's centre, shows of it. Texels are mixed with their alpha (premultiplied),
// so a transparent neighbour adds no colour and an edge is the picture's colour at a
// lower alpha, never darker. A smooth picture fades out over the texel beyond its border,
// as its rasterized outline would; a pixel-exact one is cut at its border.
class TurnedSampler {
public:
    TurnedSampler(const std::uint32_t* argb, int width, int height, bool smooth, const TurnedQuad& quad, float cs, float sn,
                  SDL_Color tint)
        : source_(argb), sw_(width), sh_(height), smooth_(smooth), cs_(cs), sn_(sn), tint_(tint) {
        kx_ = static_cast<float>(width) / quad.destination.width;
        ky_ = (quad.flipY ? -1.0f : 1.0f) * static_cast<float>(height) / quad.destination.height;
        ox_ = static_cast<float>(width) / 2.0f - 0.5f;
        oy_ = static_cast<float>(height) / 2.0f - 0.5f;
        const float reach = smooth ? 1.0f : 0.0f;
        loX_ = loY_ = -0.5f - reach;
        hiX_ = static_cast<float>(width) - 0.5f + reach;
        hiY_ = static_cast<float>(height) - 0.5f + reach;
        constexpr std::uint32_t opaqueSum = 256 * 255;
        opaqueAlpha_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(255, (std::uint64_t{opaqueSum} * tint.a + 256 * 127) / (256 * 255)));
        opaqueScale_ = 1.0f / (static_cast<float>(opaqueSum) * 255.0f);
#if defined(__SSE2__)
        tintLanes_ = _mm_set_ps(0.0f, static_cast<float>(tint.r), static_cast<float>(tint.g), static_cast<float>(tint.b));
#endif
    }

    // One row of pixels, the first `count` of them from (dx, dy) on in steps of one
    // pixel: each is written to `out` (blend false) or blended over it (blend true).
    void Row(float dx, float dy, int count, std::uint32_t* out, bool blend) const {
        const bool white = tint_.r == 255 && tint_.g == 255 && tint_.b == 255 && tint_.a == 255;
        // The choices that hold for the whole row are made once, outside its loop.
        if (blend) {
            if (white) RowOf<true, true>(dx, dy, count, out);
            else RowOf<true, false>(dx, dy, count, out);
        } else {
            if (white) RowOf<false, true>(dx, dy, count, out);
            else RowOf<false, false>(dx, dy, count, out);
        }
    }

private:
    template <bool Blend, bool White>
    void RowOf(float dx, float dy, int count, std::uint32_t* out) const {
        // Along a row the texel position moves by a fixed step.
        const float sx = (dx * cs_ + dy * sn_) * kx_ + ox_, sy = (dy * cs_ - dx * sn_) * ky_ + oy_;
        const float stepX = cs_ * kx_, stepY = -sn_ * ky_;
        // Only the pixels whose texel lies within reach of the picture.
        int first = 0, last = count;
        Clip(sx, stepX, loX_, hiX_, first, last);
        Clip(sy, stepY, loY_, hiY_, first, last);
        if constexpr (Blend) {
            // Sampled a stretch at a time and blended as a picture's row is, four pixels at once.
            constexpr int Stretch = 64;
            std::uint32_t sampled[Stretch];
            for (int from = first; from < last; from += Stretch) {
                const int n = std::min(Stretch, last - from);
                int k = 0;
#if defined(__SSE2__)
                for (; k + 4 <= n; k += 4) SampleFour<White>(sx, sy, stepX, stepY, from + k, sampled + k);
#endif
                for (; k < n; ++k) {
                    const int i = from + k;
                    sampled[k] = SampleAt<White>(sx + stepX * static_cast<float>(i), sy + stepY * static_cast<float>(i));
                }
                BlendCopyRow(out + from, sampled, n);
            }
        } else {
            int i = first;
#if defined(__SSE2__)
            for (; i + 4 <= last; i += 4) SampleFour<White>(sx, sy, stepX, stepY, i, out + i);
#endif
            for (; i < last; ++i) out[i] = SampleAt<White>(sx + stepX * static_cast<float>(i), sy + stepY * static_cast<float>(i));
        }
    }

#if defined(__SSE2__)
    // Four neighbouring pixels of a row (steps i to i + 3), as SampleAt gives each: the
    // same single-precision steps in four lanes. Four opaque inside texels under every
    // pixel are mixed in the lanes; any other pixel is sampled on its own.
    template <bool White>
    void SampleFour(float sx, float sy, float stepX, float stepY, int i, std::uint32_t* out) const {
        const __m128 steps = _mm_cvtepi32_ps(_mm_setr_epi32(i, i + 1, i + 2, i + 3));
        const __m128 vx = _mm_add_ps(_mm_set1_ps(sx), _mm_mul_ps(_mm_set1_ps(stepX), steps));
        const __m128 vy = _mm_add_ps(_mm_set1_ps(sy), _mm_mul_ps(_mm_set1_ps(stepY), steps));
        const auto floorOf = [](__m128 v) {
            const __m128i t = _mm_cvttps_epi32(v);
            return _mm_add_epi32(t, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(t), v)));  // -1 where truncation went up
        };
        const __m128i x0 = floorOf(vx), y0 = floorOf(vy);
        // Inside: 0 <= x0 and x0 + 1 < width, the same for y (which also keeps the lanes within reach).
        const __m128i minusOne = _mm_set1_epi32(-1);
        const __m128i inside = _mm_and_si128(
            _mm_and_si128(_mm_cmpgt_epi32(x0, minusOne), _mm_cmpgt_epi32(_mm_set1_epi32(sw_ - 1), x0)),
            _mm_and_si128(_mm_cmpgt_epi32(y0, minusOne), _mm_cmpgt_epi32(_mm_set1_epi32(sh_ - 1), y0)));
        const auto scalar = [&](int lane) {
            const float at = static_cast<float>(i + lane);
            return SampleAt<White>(sx + stepX * at, sy + stepY * at);
        };
        if (_mm_movemask_epi8(inside) != 0xFFFF) {
            for (int lane = 0; lane < 4; ++lane) out[lane] = scalar(lane);
            return;
        }
        alignas(16) std::int32_t xs[4], ys[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(xs), x0);
        _mm_store_si128(reinterpret_cast<__m128i*>(ys), y0);
        const std::uint32_t* at[4];
        for (int lane = 0; lane < 4; ++lane)
            at[lane] = source_ + static_cast<std::size_t>(ys[lane]) * static_cast<std::size_t>(sw_) + static_cast<std::size_t>(xs[lane]);
        // Put together in registers: four stores read back as one would stall the load.
        const auto texels = [&](std::ptrdiff_t offset) {
            return _mm_setr_epi32(static_cast<int>(at[0][offset]), static_cast<int>(at[1][offset]), static_cast<int>(at[2][offset]),
                                  static_cast<int>(at[3][offset]));
        };
        const __m128i t00 = texels(0), t10 = texels(1), t01 = texels(sw_), t11 = texels(sw_ + 1);
        const __m128i opaque = _mm_cmpeq_epi32(_mm_srli_epi32(_mm_and_si128(_mm_and_si128(t00, t10), _mm_and_si128(t01, t11)), 24), _mm_set1_epi32(255));
        // Weights in 256ths, as SampleAt works them out (fx, fy < 256, so 16-bit products do).
        const __m128 f256 = _mm_set1_ps(256.0f);
        const __m128i fx = _mm_cvttps_epi32(_mm_mul_ps(_mm_sub_ps(vx, _mm_cvtepi32_ps(x0)), f256));
        const __m128i fy = _mm_cvttps_epi32(_mm_mul_ps(_mm_sub_ps(vy, _mm_cvtepi32_ps(y0)), f256));
        const __m128i w11 = _mm_srli_epi32(_mm_mullo_epi16(fx, fy), 8);
        const __m128i w10 = _mm_sub_epi32(fx, w11), w01 = _mm_sub_epi32(fy, w11);
        const __m128i w00 = _mm_add_epi32(_mm_sub_epi32(_mm_sub_epi32(_mm_set1_epi32(256), fx), fy), w11);
        const __m128i low8 = _mm_set1_epi32(0xFF);
        const auto channel = [&](__m128i texel, int shift) { return _mm_and_si128(_mm_srli_epi32(texel, shift), low8); };
        // The sums Finish adds up, in floats: every product and sum is a whole number
        // below 2^24, so each is exact and the order of the adding does not matter.
        const auto asFloat = [](__m128i v) { return _mm_cvtepi32_ps(v); };
        const __m128 wa00 = _mm_mul_ps(asFloat(w00), asFloat(_mm_srli_epi32(t00, 24)));
        const __m128 wa10 = _mm_mul_ps(asFloat(w10), asFloat(_mm_srli_epi32(t10, 24)));
        const __m128 wa01 = _mm_mul_ps(asFloat(w01), asFloat(_mm_srli_epi32(t01, 24)));
        const __m128 wa11 = _mm_mul_ps(asFloat(w11), asFloat(_mm_srli_epi32(t11, 24)));
        const __m128 sumA = _mm_add_ps(_mm_add_ps(wa00, wa10), _mm_add_ps(wa01, wa11));
        const auto sum = [&](int shift) {
            return _mm_add_ps(_mm_add_ps(_mm_mul_ps(wa00, asFloat(channel(t00, shift))), _mm_mul_ps(wa10, asFloat(channel(t10, shift)))),
                              _mm_add_ps(_mm_mul_ps(wa01, asFloat(channel(t01, shift))), _mm_mul_ps(wa11, asFloat(channel(t11, shift)))));
        };
        // alpha = (sumA * tint.a + 256 * 127) / (256 * 255), whole: estimated in floats, then
        // put right by the one step the estimate can be off.
        const __m128i numerator = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(sumA, _mm_set1_ps(static_cast<float>(tint_.a))), _mm_set1_ps(256.0f * 127.0f)));
        __m128i alpha = _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(numerator), _mm_set1_ps(1.0f / (256.0f * 255.0f))));
        const auto times65280 = [](__m128i q) { return _mm_slli_epi32(_mm_sub_epi32(_mm_slli_epi32(q, 8), q), 8); };
        alpha = _mm_add_epi32(alpha, _mm_cmpgt_epi32(times65280(alpha), numerator));  // one less where too big
        alpha = _mm_sub_epi32(alpha, _mm_cmpgt_epi32(numerator, _mm_sub_epi32(times65280(_mm_add_epi32(alpha, _mm_set1_epi32(1))), _mm_set1_epi32(1))));
        const __m128i zero = _mm_setzero_si128();
        const __m128 scale = _mm_div_ps(_mm_set1_ps(1.0f), _mm_mul_ps(sumA, _mm_set1_ps(255.0f)));
        const auto tinted = [&](__m128 total, std::uint8_t tint) {
            const __m128 v = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(total, _mm_set1_ps(static_cast<float>(tint))), scale), _mm_set1_ps(0.5f));
            const __m128i c = _mm_cvttps_epi32(v);
            return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_packus_epi16(_mm_packs_epi32(c, c), c), zero), zero);  // held to 255
        };
        const __m128i held = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_packus_epi16(_mm_packs_epi32(alpha, alpha), alpha), zero), zero);
        __m128i pixels = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(held, 24), _mm_slli_epi32(tinted(sum(16), tint_.r), 16)),
                                      _mm_or_si128(_mm_slli_epi32(tinted(sum(8), tint_.g), 8), tinted(sum(0), tint_.b)));
        // Nothing where the texels are transparent or the tint leaves no alpha.
        pixels = _mm_andnot_si128(_mm_cmpeq_epi32(held, zero), pixels);
        if constexpr (White) {
            // Opaque texels under a white tint mix without their alpha, as SampleAt mixes them.
            const auto term = [&](__m128i texel, __m128i weight, int shift) { return _mm_mullo_epi16(channel(texel, shift), weight); };
            const __m128i half = _mm_set1_epi32(0x80);
            const auto mixed = [&](int shift) {
                const __m128i total = _mm_add_epi32(_mm_add_epi32(term(t00, w00, shift), term(t10, w10, shift)),
                                                    _mm_add_epi32(term(t01, w01, shift), term(t11, w11, shift)));
                return _mm_srli_epi32(_mm_add_epi32(total, half), 8);
            };
            const __m128i plain = _mm_or_si128(_mm_or_si128(_mm_set1_epi32(static_cast<int>(0xFF000000u)), _mm_slli_epi32(mixed(16), 16)),
                                               _mm_or_si128(_mm_slli_epi32(mixed(8), 8), mixed(0)));
            pixels = _mm_or_si128(_mm_and_si128(opaque, plain), _mm_andnot_si128(opaque, pixels));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), pixels);
    }
#endif

    // floor() for the texel positions a row reaches (well inside int), without the
    // library call the baseline instruction set needs for it.
    static int FloorToInt(float v) {
        const int t = static_cast<int>(v);
        return t - (static_cast<float>(t) > v ? 1 : 0);
    }

    // What Sample gives, the texels of the picture's inside read without the checks
    // that only its border needs: most pixels of a big turned picture are inside,
    // either transparent or opaque.
    template <bool White>
    [[nodiscard]] [[gnu::always_inline]] inline std::uint32_t SampleAt(float sx, float sy) const {
        if (sx < loX_ || sx > hiX_ || sy < loY_ || sy > hiY_) return 0;
        const int x0 = FloorToInt(sx), y0 = FloorToInt(sy);
        if (x0 < 0 || y0 < 0 || x0 + 1 >= sw_ || y0 + 1 >= sh_) return Sample(sx, sy, White);
        const float fx0 = static_cast<float>(x0), fy0 = static_cast<float>(y0);
        const auto fx = static_cast<std::uint32_t>((sx - fx0) * 256.0f), fy = static_cast<std::uint32_t>((sy - fy0) * 256.0f);
        const std::uint32_t w11 = (fx * fy) >> 8, w10 = fx - w11, w01 = fy - w11, w00 = 256 - fx - fy + w11;
        const std::uint32_t* at = source_ + static_cast<std::size_t>(y0) * static_cast<std::size_t>(sw_) + static_cast<std::size_t>(x0);
        const std::uint32_t t00 = at[0], t10 = at[1], t01 = at[sw_], t11 = at[sw_ + 1];
        // Four transparent texels show nothing, whatever their weights.
        if (((t00 | t10 | t01 | t11) >> 24) == 0) return 0;
        if ((t00 & t10 & t01 & t11) >> 24 == 0xFF) {
            if constexpr (White) {
                const std::uint32_t rb = (t00 & 0xFF00FFu) * w00 + (t10 & 0xFF00FFu) * w10 + (t01 & 0xFF00FFu) * w01 +
                                         (t11 & 0xFF00FFu) * w11 + 0x800080u;
                const std::uint32_t g = ((t00 >> 8) & 0xFFu) * w00 + ((t10 >> 8) & 0xFFu) * w10 + ((t01 >> 8) & 0xFFu) * w01 +
                                        ((t11 >> 8) & 0xFFu) * w11 + 0x80u;
                return 0xFF000000u | ((rb >> 8) & 0xFF00FFu) | (g & 0xFF00u);
            } else {
                // Four opaque texels: their alpha adds up to 256 * 255 whatever the weights,
                // so the tinted alpha and the scale are the ones worked out up front.
                if (opaqueAlpha_ == 0) return 0;
                const std::uint32_t rb = (t00 & 0xFF00FFu) * w00 + (t10 & 0xFF00FFu) * w10 + (t01 & 0xFF00FFu) * w01 +
                                         (t11 & 0xFF00FFu) * w11;
                const std::uint32_t g = ((t00 >> 8) & 0xFFu) * w00 + ((t10 >> 8) & 0xFFu) * w10 + ((t01 >> 8) & 0xFFu) * w01 +
                                        ((t11 >> 8) & 0xFFu) * w11;
                return (opaqueAlpha_ << 24) | Channels(255 * (rb >> 16), 255 * g, 255 * (rb & 0xFFFFu), opaqueScale_);
            }
        }
        Sums sums;
        AddInside(sums, t00, w00);
        AddInside(sums, t10, w10);
        AddInside(sums, t01, w01);
        AddInside(sums, t11, w11);
        return Finish(sums);
    }

    // Narrows [first, last) to the steps i where lo <= start + step * i <= hi.
    static void Clip(float start, float step, float lo, float hi, int& first, int& last) {
        if (std::fabs(step) < 1e-7f) {
            if (start < lo || start > hi) last = first;
            return;
        }
        float from = (lo - start) / step, to = (hi - start) / step;
        if (from > to) std::swap(from, to);
        first = std::max(first, static_cast<int>(std::ceil(std::max(from, -1.0e6f))));
        last = std::min(last, static_cast<int>(std::floor(std::min(to, 1.0e6f))) + 1);
        if (last < first) last = first;
    }

    // ARGB with straight alpha; 0 where the picture does not reach.
    [[nodiscard]] std::uint32_t Sample(float sx, float sy, bool white) const {
        if (sx < loX_ || sx > hiX_ || sy < loY_ || sy > hiY_) return 0;
        if (!smooth_) {
            sx = std::clamp(sx, 0.0f, static_cast<float>(sw_ - 1));
            sy = std::clamp(sy, 0.0f, static_cast<float>(sh_ - 1));
        }
        const float fx0 = std::floor(sx), fy0 = std::floor(sy);
        const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
        const auto fx = static_cast<std::uint32_t>((sx - fx0) * 256.0f), fy = static_cast<std::uint32_t>((sy - fy0) * 256.0f);
        // Weights of the four texels in 256ths, adding up to 256 exactly.
        const std::uint32_t w11 = (fx * fy) >> 8, w10 = fx - w11, w01 = fy - w11, w00 = 256 - fx - fy + w11;
        if (white && x0 >= 0 && y0 >= 0 && x0 + 1 < sw_ && y0 + 1 < sh_) {
            // Inside the picture: most texels are opaque, and four opaque ones mix without
            // their alpha, red and blue side by side in one word.
            const std::uint32_t* at = source_ + static_cast<std::size_t>(y0) * static_cast<std::size_t>(sw_) + static_cast<std::size_t>(x0);
            const std::uint32_t t00 = at[0], t10 = at[1], t01 = at[sw_], t11 = at[sw_ + 1];
            if ((t00 & t10 & t01 & t11) >> 24 == 0xFF) {
                const std::uint32_t rb = (t00 & 0xFF00FFu) * w00 + (t10 & 0xFF00FFu) * w10 + (t01 & 0xFF00FFu) * w01 +
                                         (t11 & 0xFF00FFu) * w11 + 0x800080u;
                const std::uint32_t g = ((t00 >> 8) & 0xFFu) * w00 + ((t10 >> 8) & 0xFFu) * w10 + ((t01 >> 8) & 0xFFu) * w01 +
                                        ((t11 >> 8) & 0xFFu) * w11 + 0x80u;
                return 0xFF000000u | ((rb >> 8) & 0xFF00FFu) | (g & 0xFF00u);
            }
        }
        Sums sums;
        Add(sums, x0, y0, w00);
        Add(sums, x0 + 1, y0, w10);
        Add(sums, x0, y0 + 1, w01);
        Add(sums, x0 + 1, y0 + 1, w11);
        return Finish(sums);
    }

    struct Sums {
        std::uint32_t a = 0, r = 0, g = 0, b = 0;
    };
    // The mixed texels, tinted, back to straight alpha.
    [[nodiscard]] std::uint32_t Finish(const Sums& sums) const {
        if (sums.a == 0) return 0;
        const auto alpha =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(255, (std::uint64_t{sums.a} * tint_.a + 256 * 127) / (256 * 255)));
        if (alpha == 0) return 0;
        return (alpha << 24) | Channels(sums.r, sums.g, sums.b, 1.0f / (static_cast<float>(sums.a) * 255.0f));
    }
    // Red, green and blue from their alpha-weighted sums, tinted, as RGB of a word: each
    // sum * tint * scale rounded and held to 255, the three side by side (IEEE single
    // precision either way, so the lanes give what the scalar sums give).
    [[nodiscard]] std::uint32_t Channels(std::uint32_t r, std::uint32_t g, std::uint32_t b, float scale) const {
#if defined(__SSE2__)
        const __m128 sums = _mm_cvtepi32_ps(_mm_set_epi32(0, static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)));
        const __m128 mixed = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(sums, tintLanes_), _mm_set1_ps(scale)), _mm_set1_ps(0.5f));
        const __m128i words = _mm_cvttps_epi32(mixed);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(words, words), _mm_setzero_si128());  // held to 0..255
        return static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes)) & 0xFFFFFFu;
#else
        const auto channel = [&](std::uint32_t sum, std::uint8_t tint) {
            return std::min<std::uint32_t>(255, static_cast<std::uint32_t>(static_cast<float>(sum) * static_cast<float>(tint) * scale + 0.5f));
        };
        return (channel(r, tint_.r) << 16) | (channel(g, tint_.g) << 8) | channel(b, tint_.b);
#endif
    }
    static void AddInside(Sums& sums, std::uint32_t t, std::uint32_t weight) {
        const std::uint32_t wa = weight * (t >> 24);
        sums.a += wa;
        sums.r += wa * ((t >> 16) & 0xFF);
        sums.g += wa * ((t >> 8) & 0xFF);
        sums.b += wa * (t & 0xFF);
    }
    void Add(Sums& sums, int px, int py, std::uint32_t weight) const {
        if (weight == 0) return;
        if (px < 0 || py < 0 || px >= sw_ || py >= sh_) {
            if (smooth_) return;  // transparent beyond the border
            px = std::clamp(px, 0, sw_ - 1);
            py = std::clamp(py, 0, sh_ - 1);
        }
        const std::uint32_t t = source_[static_cast<std::size_t>(py) * static_cast<std::size_t>(sw_) + static_cast<std::size_t>(px)];
        const std::uint32_t wa = weight * (t >> 24);
        sums.a += wa;
        sums.r += wa * ((t >> 16) & 0xFF);
        sums.g += wa * ((t >> 8) & 0xFF);
        sums.b += wa * (t & 0xFF);
    }

    const std::uint32_t* source_;
    int sw_, sh_;
    bool smooth_;
    float cs_, sn_, kx_ = 1, ky_ = 1, ox_ = 0, oy_ = 0, loX_ = 0, hiX_ = 0, loY_ = 0, hiY_ = 0;
    SDL_Color tint_;
    std::uint32_t opaqueAlpha_ = 0;
    float opaqueScale_ = 0;
#if defined(__SSE2__)
    __m128 tintLanes_{};
#endif
};

} // namespace

// A turned picture in software. On a surface of its own the renderer writes the turned
// pixels straight into the target, only those inside the clip (a moving skeleton turns
// its parts to a new angle nearly every frame: copies of every angle would pile up);
// elsewhere its turned pixels are made once (for this angle, size and tint) and then
// copied upright. Either is far cheaper than texturing triangles, and smooth.
void SdlRendererBase::DrawTurned(const Texture& texture, const TurnedQuad& quad) {
    const SDL_Color c = ToSdl(quad.color);
    if (c.a == 0) return;
    const float w = quad.destination.width, h = quad.destination.height;
    const float radians = quad.degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    // Room for the faded texel around a smooth picture's border.
    const int outW = static_cast<int>(std::ceil(std::fabs(w * cs) + std::fabs(h * sn))) + 4;
    const int outH = static_cast<int>(std::ceil(std::fabs(w * sn) + std::fabs(h * cs))) + 4;
    const float cx = quad.destination.x + w / 2.0f, cy = quad.destination.y + h / 2.0f;
    const float left = std::round(cx - static_cast<float>(outW) / 2.0f), top = std::round(cy - static_cast<float>(outH) / 2.0f);
    const int sw = texture.Width(), sh = texture.Height();
    if (sw <= 0 || sh <= 0) return;
    const bool smooth = texture.Smooth();
    // The picture as ARGB words with straight alpha, as a direct surface keeps it.
    std::vector<std::uint32_t> converted;
    const auto argb = [&]() -> const std::uint32_t* {
        if (!texture.Argb().empty()) return texture.Argb().data();
        const RgbaImage pixels = texture.Pixels();
        if (pixels.Empty() || pixels.width != sw || pixels.height != sh) return nullptr;
        converted.resize(static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh));
        for (std::size_t i = 0; i < converted.size(); ++i) {
            const std::uint8_t* t = &pixels.pixels[i * 4];
            converted[i] = (std::uint32_t{t[3]} << 24) | (std::uint32_t{t[0]} << 16) | (std::uint32_t{t[1]} << 8) | t[2];
        }
        return converted.data();
    };
    const auto offset = [&](int x, int y) {
        return std::pair{static_cast<float>(x) + 0.5f - static_cast<float>(outW) / 2.0f,
                         static_cast<float>(y) + 0.5f - static_cast<float>(outH) / 2.0f};
    };

    if (target_) {
        if (!std::isfinite(left) || !std::isfinite(top) || std::fabs(left) > 1.0e6f || std::fabs(top) > 1.0e6f) return;
        const long long x0 = std::max<long long>(static_cast<long long>(left), clipX0_);
        const long long y0 = std::max<long long>(static_cast<long long>(top), clipY0_);
        const long long x1 = std::min<long long>(static_cast<long long>(left) + outW, clipX1_);
        const long long y1 = std::min<long long>(static_cast<long long>(top) + outH, clipY1_);
        if (x1 <= x0 || y1 <= y0) return;
        const std::uint32_t* source = argb();
        if (!source) return;
        const TurnedSampler sampler(source, sw, sh, smooth, quad, cs, sn, c);
        SDL_RenderFlush(renderer_);
        SettleClear(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1), true);
        auto* base = static_cast<std::uint8_t*>(target_->pixels);
        for (long long y = y0; y < y1; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(base + y * target_->pitch);
            const auto [dx, dy] = offset(static_cast<int>(x0 - static_cast<long long>(left)), static_cast<int>(y - static_cast<long long>(top)));
            sampler.Row(dx, dy, static_cast<int>(x1 - x0), row + x0, true);
        }
        return;
    }

    const auto angleKey = static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(quad.degrees * 10.0f)) & 0xFFFF);
    const std::uint64_t key = (std::uint64_t{1} << 63) | (angleKey << 40) |
                              ((static_cast<std::uint64_t>(std::lround(w)) & 0x3FFF) << 26) |
                              ((static_cast<std::uint64_t>(std::lround(h)) & 0x3FFF) << 12) | (quad.flipY ? 1u << 11 : 0u) |
                              ((std::uint64_t{c.r} * 31 + c.g * 7 + c.b * 3 + c.a) & 0x7FF);
    const Texture* turned = texture.Derived(key, [&]() -> std::shared_ptr<Texture> {
        const std::uint32_t* source = argb();
        if (!source) return nullptr;
        const TurnedSampler sampler(source, sw, sh, smooth, quad, cs, sn, c);
        std::vector<std::uint32_t> out(static_cast<std::size_t>(outW) * static_cast<std::size_t>(outH), 0);
        for (int y = 0; y < outH; ++y) {
            const auto [dx, dy] = offset(0, y);
            sampler.Row(dx, dy, outW, out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(outW), false);
        }
        auto copy = CreateTextureFromArgb(std::move(out), outW, outH, TextureOptions{smooth});
        if (copy) copy->KeepPixels(RgbaImage{}, smooth);
        return copy;
    });
    if (!turned || !turned->IsDrawable()) return;
    TextureDraw draw;
    draw.destination = {left, top, static_cast<float>(outW), static_cast<float>(outH)};
    DrawTexture(*turned, draw);
}

// SDL's software renderer turns a texture with a hard cut at its own border, so a
// picture whose shape meets its edges (a koala's part, cut to its outline) turns out
// ragged. Its turned copies are drawn from a copy framed in transparent pixels, which the
// smoothing then blends like every other edge.
const Texture& SdlRendererBase::ForTurning(const Texture& texture) {
    if (!software_ || !texture.Smooth() || !texture.HasPixels()) return texture;
    constexpr std::uint64_t FramedKey = std::uint64_t{1} << 40;  // beyond every tint's key
    const Texture* framed = texture.Derived(FramedKey, [&]() -> std::shared_ptr<Texture> {
        const RgbaImage pixels = texture.Pixels();
        if (pixels.Empty()) return nullptr;
        RgbaImage copy(pixels.width + 2 * TurnMargin, pixels.height + 2 * TurnMargin);
        copy.BlendOver(pixels, TurnMargin, TurnMargin);
        return CreateTexture(copy, TextureOptions{true});
    });
    return framed && framed->IsDrawable() ? *framed : texture;
}

const Texture& SdlRendererBase::ForTint(const Texture& texture, Color& tint) {
    if (!software_ || !texture.HasPixels()) return texture;
    const SDL_Color c = ToSdl(tint);
    if (c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) return texture;
    const std::uint32_t key = (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
    const Texture* tinted = texture.Derived(key, [&]() -> std::shared_ptr<Texture> {
        RgbaImage pixels = texture.Pixels();
        for (std::size_t i = 0; i + 3 < pixels.pixels.size(); i += 4) {
            pixels.pixels[i] = static_cast<std::uint8_t>((pixels.pixels[i] * c.r + 127) / 255);
            pixels.pixels[i + 1] = static_cast<std::uint8_t>((pixels.pixels[i + 1] * c.g + 127) / 255);
            pixels.pixels[i + 2] = static_cast<std::uint8_t>((pixels.pixels[i + 2] * c.b + 127) / 255);
            pixels.pixels[i + 3] = static_cast<std::uint8_t>((pixels.pixels[i + 3] * c.a + 127) / 255);
        }
        auto copy = CreateTexture(pixels, TextureOptions{texture.Smooth()});
        // The copy needs no pixels of its own: it is never tinted again, and only SDL
        // draws it (an untinted draw that the target copies itself uses the original).
        if (copy) copy->KeepOnlySdlTexture();
        return copy;
    });
    if (!tinted || !tinted->IsDrawable()) return texture;
    tint = Color::White();
    return *tinted;
}

} // namespace Engine
