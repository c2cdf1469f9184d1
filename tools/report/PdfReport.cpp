/*
 * Draws a report as a two-page A4 PDF with cairo for the surface and Pango for the text. WritePdf
 * owns the surface and the context, and lends the context to one Page object per sheet. Page keeps
 * a cursor, y, that moves down as paragraphs and rules are drawn; HeatMap places its grid at that
 * cursor and then moves it below the grid. The document's direction decides which side text starts
 * from and which way the grid's columns run.
 */
#include "tools/report/PdfReport.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <memory>

namespace Hollowpine::Tools::Report {
namespace {

// A4 in points, with the margins of a letter.
constexpr double PageWidth = 595.0;
constexpr double PageHeight = 842.0;
constexpr double Margin = 48.0;
// The width left for text: 595 - 2 * 48 = 499 points.
constexpr double Column = PageWidth - 2 * Margin;
// Rows and columns of the heat map, not counting the headers. The cells of the document are read
// row by row with this stride, so it must match the way they were filled in.
constexpr int Dimension = 13;

// A colour as cairo takes it, each part from 0 to 1.
struct Ink {
    double r, g, b;
};
constexpr Ink Text{0x2B / 255.0, 0x3A / 255.0, 0x55 / 255.0};
constexpr Ink SoftText{0x4A / 255.0, 0x58 / 255.0, 0x78 / 255.0};
constexpr Ink Rule{0xC9 / 255.0, 0xD4 / 255.0, 0xDE / 255.0};

// Start and End follow the reading direction: Start is the left edge in a left-to-right document
// and the right edge in a right-to-left one.
enum class Align { Start, Centre, End };

// A sheet being drawn, with one Pango layout reused for all its text. It borrows the cairo context
// and keeps a reference to the document, so both must outlive it.
class Page {
  public:
    Page(cairo_t* cairo, const ReportDocument& document) : cairo_(cairo), document_(document) {
        layout_.reset(pango_cairo_create_layout(cairo));
        // Every paragraph runs in the document's direction, whatever its first letter.
        pango_context_set_base_dir(pango_layout_get_context(layout_.get()),
                                   document.rightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
        // Pango has to be told when the context behind a layout has changed, or the layout may go
        // on using what it worked out before.
        pango_layout_context_changed(layout_.get());
        if (!document.language.empty()) {
            PangoLanguage* language = pango_language_from_string(document.language.c_str());
            pango_context_set_language(pango_layout_get_context(layout_.get()), language);
        }
    }

    // Draws a paragraph at the cursor and moves the cursor below it.
    void Paragraph(const std::string& text, double size, bool bold, Ink ink, double spaceAfter = 6) {
        // The space is added even when the text is empty and Draw returns 0, so an empty line
        // still moves the cursor by spaceAfter.
        y += Draw(text, Margin, y, Column, size, bold, ink, Align::Start) + spaceAfter;
    }

    // Draws text in a box; the height it took.
    double Draw(const std::string& text, double x, double top, double width, double size, bool bold, Ink ink,
                Align align) {
        if (text.empty()) return 0;
        std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> font(
            pango_font_description_from_string(document_.fonts.c_str()), pango_font_description_free);
        // An absolute size is in the units of the surface, which are points for a PDF. A plain
        // size would be scaled by the font map's resolution as well.
        pango_font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
        pango_font_description_set_weight(font.get(), bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        PangoLayout* layout = layout_.get();
        pango_layout_set_font_description(layout, font.get());
        // Pango measures in units of 1/PANGO_SCALE, hence the factor here and the division of the
        // height at the end.
        pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        // With this on, Pango would take each paragraph's direction from its own letters, and a
        // title starting with a Latin word could turn around in a right-to-left document.
        pango_layout_set_auto_dir(layout, FALSE);
        const bool rtl = document_.rightToLeft;
        // With automatic direction off, Pango's left and right are the real sides of the box, so
        // the swap for right-to-left documents is made here. Centred text needs none.
        PangoAlignment alignment = PANGO_ALIGN_CENTER;
        if (align == Align::Start) alignment = rtl ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
        if (align == Align::End) alignment = rtl ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT;
        pango_layout_set_alignment(layout, alignment);
        pango_layout_set_text(layout, text.c_str(), -1);
        cairo_set_source_rgb(cairo_, ink.r, ink.g, ink.b);
        // The current point becomes the top left corner of the layout, not the baseline of its
        // first line.
        cairo_move_to(cairo_, x, top);
        pango_cairo_show_layout(cairo_, layout);
        int width_ = 0, height = 0;
        pango_layout_get_size(layout, &width_, &height);
        return static_cast<double>(height) / PANGO_SCALE;
    }

    void RuleLine() {
        cairo_set_source_rgb(cairo_, Rule.r, Rule.g, Rule.b);
        cairo_set_line_width(cairo_, 1);
        cairo_move_to(cairo_, Margin, y);
        cairo_line_to(cairo_, PageWidth - Margin, y);
        cairo_stroke(cairo_);
        y += 10;
    }

    // The cursor, in points from the top of the sheet. It is public because HeatMap and WritePdf
    // move it too; Draw leaves it alone.
    double y = Margin;

  private:
    cairo_t* cairo_;
    const ReportDocument& document_;
    std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout_{nullptr, g_object_unref};
};

// Reads a colour written as "#RRGGBB": "#FF8000" gives 1, 128 / 255 and 0. On failure ink is left
// as it was, and HeatMap relies on that to keep its white fill.
bool ParseColour(const std::string& text, Ink& ink) {
    unsigned value = 0;
    if (text.size() != 7 || text[0] != '#' || std::sscanf(text.c_str() + 1, "%6x", &value) != 1) return false;
    ink = {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
    return true;
}

void HeatMap(cairo_t* cairo, Page& page, const ReportDocument& document) {
    constexpr double Cell = 33.0;
    constexpr double Height = 27.0;
    // One column more than Dimension, for the row headers: 33 * 14 = 462 points, which puts left
    // at 48 + (499 - 462) / 2 = 66.5.
    const double width = Cell * (Dimension + 1);
    const double left = Margin + (Column - width) / 2;
    // Right-to-left readers find the first operands on the right.
    auto x = [&](int column) {
        const double fromStart = Cell * column;
        return document.rightToLeft ? left + width - fromStart - Cell : left + fromStart;
    };
    const double top = page.y;
    for (int column = 0; column < Dimension; ++column) {
        // The same headers label the columns and the rows. A header the document lacks becomes
        // empty text, which Draw skips.
        const std::string header =
            static_cast<std::size_t>(column) < document.headers.size() ? document.headers[column] : "";
        page.Draw(header, x(column + 1), top + 6, Cell, 11, true, SoftText, Align::Centre);
    }
    for (int row = 0; row < Dimension; ++row) {
        const double rowTop = top + Height * (row + 1);
        const std::string header = static_cast<std::size_t>(row) < document.headers.size() ? document.headers[row] : "";
        page.Draw(header, x(0), rowTop + 6, Cell, 11, true, SoftText, Align::Centre);
        for (int column = 0; column < Dimension; ++column) {
            // Row 2, column 3 is cell 2 * 13 + 3 = 29. Past the end of the list a default cell is
            // used, so a short list still gives a full grid.
            const auto index = static_cast<std::size_t>(row * Dimension + column);
            const HeatCell cell = index < document.cells.size() ? document.cells[index] : HeatCell{};
            Ink fill{1, 1, 1};
            const bool coloured = ParseColour(cell.colour, fill);
            // Drawn one point inside the cell on each side, which leaves a gap of two points
            // between neighbours.
            cairo_rectangle(cairo, x(column + 1) + 1, rowTop + 1, Cell - 2, Height - 2);
            cairo_set_source_rgb(cairo, fill.r, fill.g, fill.b);
            // Keeps the rectangle as the current path, so that the stroke below can outline it; a
            // plain fill would clear it.
            cairo_fill_preserve(cairo);
            cairo_set_source_rgb(cairo, Rule.r, Rule.g, Rule.b);
            cairo_set_line_width(cairo, 0.5);
            cairo_stroke(cairo);
            // A cell whose colour does not parse stays a white box with an outline, and its text
            // is not drawn.
            if (coloured) page.Draw(cell.text, x(column + 1), rowTop + 7, Cell, 10, false, Text, Align::Centre);
        }
    }
    // Below the header row and the 13 rows: 27 * 14 + 8 = 386 points further down.
    page.y = top + Height * (Dimension + 1) + 8;
}

} // namespace

// Writes the report to path and returns whether that worked. On failure the reason goes to error,
// which may be null.
bool WritePdf(const ReportDocument& document, const std::string& path, std::string* error) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), PageWidth, PageHeight);
    // cairo returns a surface object even when it fails, with the failure as its status, so the
    // surface is checked by status and still has to be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        if (error) *error = cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, document.title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Hollowpine Tables");
    cairo_t* cairo = cairo_create(surface);
    {
        // Lives in a block of its own so that its layout is released before the context is
        // destroyed. The second sheet gets a new Page, which puts the cursor back at the top
        // margin.
        Page page(cairo, document);
        page.Paragraph(document.title, 24, true, Text, 2);
        page.Paragraph(document.subtitle, 12, false, SoftText, 2);
        page.Paragraph(document.date, 11, false, SoftText, 10);
        page.RuleLine();
        for (const auto& line : document.summary) page.Paragraph(line, 12, false, Text, 3);
        page.y += 10;
        page.Paragraph(document.heatTitle, 16, true, Text, 8);
        HeatMap(cairo, page, document);
        page.Paragraph(document.legend, 9.5, false, SoftText);
        // Ends the sheet; what is drawn after this lands on the next one.
        cairo_show_page(cairo);
    }
    {
        Page page(cairo, document);
        page.Paragraph(document.practiseTitle, 16, true, Text, 8);
        if (document.practise.empty()) page.Paragraph(document.nothingToPractise, 12, false, SoftText);
        for (const auto& line : document.practise) page.Paragraph(line, 12, false, Text, 3);
        page.y += 14;
        page.Paragraph(document.tablesTitle, 16, true, Text, 8);
        for (const auto& line : document.tables) page.Paragraph(line, 11, false, Text, 2);
        cairo_show_page(cairo);
    }
    cairo_destroy(cairo);
    // Finishing writes out what cairo still holds, so the status is read after it to include a
    // failure to write the end of the file, and before the surface is destroyed.
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = cairo_status_to_string(status);
        return false;
    }
    return true;
}

} // namespace Hollowpine::Tools::Report
