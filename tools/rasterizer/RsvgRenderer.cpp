/*
 * Opens an SVG with librsvg to answer one of two questions: what size it declares, or what its
 * pixels are. Each call loads the file afresh and shares no state with the other, so they may come
 * in either order. Drawing goes through a cairo surface laid over the very vector that is
 * returned, and a last pass rewrites its words in place.
 */
#include "tools/rasterizer/RsvgRenderer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>

namespace Engine::RsvgRenderer {

namespace {

struct HandleDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, HandleDeleter>;

// The message is copied out before the GError that owns it is freed. The caller may pass a null
// error.
HandlePtr Open(const std::string& path, std::string* error) {
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &gerror);
    if (!handle) {
        if (error) *error = gerror ? gerror->message : "unreadable SVG";
        if (gerror) g_error_free(gerror);
        return nullptr;
    }
    return HandlePtr(handle);
}

} // namespace

std::optional<std::pair<float, float>> DeclaredSize(const std::string& path, std::string* error) {
    HandlePtr handle = Open(path, error);
    if (!handle) return std::nullopt;
    gdouble width = 0;
    gdouble height = 0;
    // This fails when the size cannot be put in pixels, as with percentages; the viewBox is then
    // the next choice.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height) && width > 0 && height > 0) {
        return std::pair{static_cast<float>(width), static_cast<float>(height)};
    }
    gboolean hasWidth = FALSE;
    gboolean hasHeight = FALSE;
    gboolean hasViewBox = FALSE;
    RsvgLength w{};
    RsvgLength h{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle.get(), &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) {
        return std::pair{static_cast<float>(viewBox.width), static_cast<float>(viewBox.height)};
    }
    // Empty text tells a readable SVG without a size from one that could not be opened.
    if (error) error->clear();
    return std::nullopt;
}

std::optional<std::vector<std::uint32_t>> Render(const std::string& path, int width, int height, std::string* error) {
    // Tested before the casts below, where a negative size would become a huge one.
    if (width <= 0 || height <= 0) {
        if (error) *error = "empty size";
        return std::nullopt;
    }
    HandlePtr handle = Open(path, error);
    if (!handle) return std::nullopt;

    // Cairo's ARGB32 is one native-endian 32-bit word per pixel, rows of width * 4 bytes
    // (always a valid stride for it), so it draws straight into the words kept.
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(argb.data()),
                                                                   CAIRO_FORMAT_ARGB32, width, height, width * 4);
    // Cairo reports failure through the surface's status rather than a null pointer, so even a
    // failed surface is destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        if (error) *error = cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    GError* gerror = nullptr;
    const bool rendered = rsvg_handle_render_document(handle.get(), cr, &viewport, &gerror);
    cairo_destroy(cr);
    // Drawing still pending must reach the words before they are read.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    handle.reset();  // librsvg's tree goes before the pixels are walked
    if (!rendered) {
        if (error) *error = gerror ? gerror->message : "SVG could not be drawn";
        if (gerror) g_error_free(gerror);
        return std::nullopt;
    }

    // Colour premultiplied by alpha becomes straight, in place.
    for (std::uint32_t& pixel : argb) {
        const std::uint32_t a = pixel >> 24;
        // Alpha 0 would divide by zero, and at 255 both forms are the same.
        if (a == 0 || a == 255) continue;
        const auto straight = [a](std::uint32_t premultiplied) {
            // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The
            // cap keeps a result above 255 from spilling into the next channel.
            return std::min<std::uint32_t>(255, (premultiplied * 255 + a / 2) / a);
        };
        pixel = (a << 24) | (straight((pixel >> 16) & 0xFF) << 16) | (straight((pixel >> 8) & 0xFF) << 8) | straight(pixel & 0xFF);
    }
    return argb;
}

} // namespace Engine::RsvgRenderer
