#pragma once
// The basic controls: colour rectangle, image, text label, image button and
// grid container.

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw/display_list.h"
#include "engine/draw/fonts.h"
#include "engine/draw/glyph_cache.h"
#include "engine/draw/image.h"
#include "engine/scene/button.h"
#include "engine/scene/node.h"

namespace qe {

class ColorRect : public Node {
public:
    explicit ColorRect(std::string name = "ColorRect", Color c = Color::white());
    const Color& color() const { return color_; }
    void setColor(const Color& c);
    float radius() const { return radius_; }
    void setRadius(float r);
    void drawSelf(DisplayList& out, const Xform& xf, const Color& mod) override;
    bool coversOpaquely(const Xform& xf, const Color& mod, Rect area) const override;

private:
    Color color_;
    float radius_ = 0;
};

enum class Stretch { KeepAspectCentered, Scale, NinePatch };

// How a picture fills a rectangle; shared by images and image buttons.
struct Picture {
    ImagePtr image;
    Stretch stretch = Stretch::KeepAspectCentered;
    std::array<int, 4> patch{0, 0, 0, 0};
    Blend blend = Blend::Normal;
    void draw(DisplayList& out, Rect dst, const Color& tint) const;
};

class ImageRect : public Node {
public:
    explicit ImageRect(std::string name = "Image");
    const ImagePtr& image() const { return pic_.image; }
    void setImage(ImagePtr img);
    void setStretch(Stretch s) { pic_.stretch = s; }
    // Laid over what is under it by its alpha, or its light added (a halo;
    // "blend": "add" in a template).
    bool additive() const { return pic_.blend == Blend::Add; }
    void setAdditive(bool on);
    void setPatch(int l, int t, int r, int b);
    void drawSelf(DisplayList& out, const Xform& xf, const Color& mod) override;
    bool coversOpaquely(const Xform& xf, const Color& mod, Rect area) const override;
    Image* shownPicture() const override { return pic_.image.get(); }

private:
    Picture pic_;
};

enum class Align { Begin, Center, End };

// Text, rasterised at the output's scale so that it stays crisp when the
// window is larger than the canvas.
class TextStyle {
public:
    std::string face = "sans";
    int size = 24;
    Color color = Color::white();
    Align hAlign = Align::Begin;
    Align vAlign = Align::Begin;
    bool wrap = false;
    bool shadow = false;
    Color shadowColor = {0, 0, 0, 0.55f};
    // A band behind the text, across its box, that keeps it legible over a
    // picture; none while transparent.
    Color backing = {0, 0, 0, 0};
};

// The style a text is drawn in so that it fits its box: a label's own, or
// its font made smaller a point at a time until the text fits (see
// fittedStyle), worked out again only when the text, the style or the box
// changes.
class TextFit {
public:
    const TextStyle& style(const std::string& text, const TextStyle& asked, Vec2 box);

private:
    // What the fitted size was worked out for.
    std::string text_, face_;
    int size_ = 0;
    bool wrap_ = false;
    Vec2 box_{-1, -1};
    TextStyle fitted_;
};

class TextCache {
public:
    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    void invalidate();
    // Adds the text inside `box` (canvas coordinates after transform) to the list.
    void draw(DisplayList& out, const std::string& text, const TextStyle& st, Rect box,
              float boxScale, const Color& mod);
    Vec2 measure(Renderer* r, const std::string& text, const TextStyle& st, float wrapWidth);

private:
    bool ensure(Renderer& r, const std::string& text, const TextStyle& st, float wrapPx);
    // The text rasterised whole, into tex_.
    bool rasterise(Renderer& r, const std::string& text, const TextStyle& st, float wrapPx);
    TexturePtr tex_;
    std::shared_ptr<TTF_Font> font_;  // what the text is drawn in, open while it is
    // A number drawn one to one on the output: its glyphs, without tex_.
    std::vector<GlyphCache::Placed> glyphs_;
    uint64_t epoch_ = 0;
    int w_ = 0, h_ = 0;
    float pxScale_ = 1;
    std::string key_;
};

class Label : public Node {
public:
    explicit Label(std::string name = "Label", std::string text = {});
    const std::string& text() const { return text_; }
    void setText(std::string t);
    TextStyle& style() { return style_; }
    const TextStyle& style() const { return style_; }
    void styleChanged();
    // The size its text takes when laid out in its box (canvas pixels); none
    // without a renderer to lay it out for.
    Vec2 textExtent();
    void drawSelf(DisplayList& out, const Xform& xf, const Color& mod) override;

private:
    std::string text_;
    TextStyle style_;
    TextFit fit_;
    TextCache cache_;
};

class ImageButton : public Button {
public:
    explicit ImageButton(std::string name = "Button");

    const ImagePtr& normalImage() const { return normal_.image; }
    void setNormalImage(ImagePtr img);
    void setHoverImage(ImagePtr img);
    void setPressedImage(ImagePtr img);
    void setStretch(Stretch s);
    void setPatch(int l, int t, int r, int b);
    const std::string& text() const { return text_; }
    void setText(std::string t);
    TextStyle& textStyle() { return style_; }
    const TextStyle& textStyle() const { return style_; }
    void styleChanged();

    void drawSelf(DisplayList& out, const Xform& xf, const Color& mod) override;
    // Its own picture: the hovered and pressed ones only come with the pointer.
    Image* shownPicture() const override { return normal_.image.get(); }

private:
    Picture normal_, hover_, pressed_;
    std::string text_;
    TextStyle style_;
    TextFit fit_;
    TextCache cache_;
};

// Arranges its children in rows of `columns` cells that share its area. A
// child lifted out of the layout keeps no cell until it is put back.
class GridContainer : public Node {
public:
    explicit GridContainer(std::string name = "Grid");
    int columns() const { return columns_; }
    void setColumns(int c);
    Vec2 separation() const { return sep_; }
    void setSeparation(Vec2 s);

    // When on, a child lifted out of the layout keeps its cell empty, so the
    // others stay where they are while it moves about.
    void setKeepsLiftedCells(bool keep);
    bool keepsLiftedCells() const { return keepLifted_; }
    // Cells no wider than `aspect` (width over height) of their height; when
    // that leaves room across, the columns spread so that the first and the
    // last touch the grid's edges. 0, the default, fills the width.
    void setCellAspect(float aspect);
    float cellAspect() const { return cellAspect_; }
    // With a cell aspect set, the first and last columns stand this far in
    // from the grid's left and right edges instead of touching them.
    void setSpreadInset(float inset);
    bool arranges(const Node& child) const override;
    Rect arrangedRect(const Node& child) const override;
    // The child's cell in reading order, or -1 when it holds none.
    int cellOf(const Node& child) const;

    // A focus group is one stop for Tab: the keyboard enters at the cell it
    // last left, and the arrows move through the cells by rows and columns.
    void setFocusGroup(bool on) { focusGroup_ = on; }
    bool focusGroup() const { return focusGroup_; }
    int lastFocusCell() const { return lastFocusCell_; }
    void setLastFocusCell(int cell) { lastFocusCell_ = cell; }

private:
    bool holdsCell(const Node& child) const;
    // Every child's cell (-1 for none) and how many cells there are, counted
    // once for each arrangement of the children rather than on every call.
    void countCells() const;
    mutable std::unordered_map<const Node*, int> cells_;
    mutable int cellCount_ = 0;
    mutable uint64_t cellsOf_ = 0;  // the children's version they were counted for
    mutable bool cellsCounted_ = false;
    int columns_ = 1;
    bool focusGroup_ = false;
    int lastFocusCell_ = -1;
    Vec2 sep_{4, 4};
    float cellAspect_ = 0;
    float spreadInset_ = 0;
    bool keepLifted_ = false;
};

}  // namespace qe
