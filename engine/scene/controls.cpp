/*
 * Draws rectangles, pictures, text and image buttons, and works out the cells of a grid. Setters
 * store a value and ask for a redraw; drawSelf() then turns the node's own box into canvas
 * coordinates and records what to draw in the display list. Text goes through a cache that
 * rasterises again only when something that shapes its pixels has changed. The grid draws nothing
 * here: it numbers its children and derives a rectangle from the number.
 */
#include "engine/scene/controls.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/draw/renderer.h"
#include "engine/scene/services.h"

namespace qe {

// ---- ColorRect ---------------------------------------------------------------

ColorRect::ColorRect(std::string name, Color c) : Node(std::move(name)), color_(c) {
    setMouseFilter(MouseFilter::Stop);
}

void ColorRect::setColor(const Color& c) {
    if (c == color_) return;
    color_ = c;
    redraw();
}

void ColorRect::setRadius(float r) {
    radius_ = r;
    redraw();
}

void ColorRect::drawSelf(DisplayList& out, const Xform& xf, const Color& mod) {
    Vec2 s = size();
    Rect dst = xf.apply(Rect{0, 0, s.x, s.y});
    Color c = color_ * mod;
    if (c.a <= 0) return;
    if (radius_ > 0)
        out.roundedRect(dst, radius_ * xf.scale.x, c);
    else
        out.fill(dst, c);
}

namespace {
// Touching edges count as covered, so a rectangle spans itself.
bool spans(Rect outer, Rect inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}
}  // namespace

// A rounded rectangle leaves its corners open, so a radius above zero answers no. The colour is
// judged after tinting, because a translucent tint lets the background through.
bool ColorRect::coversOpaquely(const Xform& xf, const Color& mod, Rect area) const {
    Vec2 s = size();
    // An opaque fill replaces what is under it (it is drawn without blending).
    return radius_ <= 0 && (color_ * mod).a8() == 255 &&
           spans(xf.apply(Rect{0, 0, s.x, s.y}), area);
}

// ---- pictures ----------------------------------------------------------------

void Picture::draw(DisplayList& out, Rect dst, const Color& tint) const {
    // Besides skipping a missing picture, this keeps the divisions by width and height below from
    // dividing by zero.
    if (!image || image->width() <= 0 || image->height() <= 0) return;
    switch (stretch) {
        case Stretch::Scale:
            out.image(image.get(), dst, tint, blend);
            break;
        case Stretch::NinePatch:
            out.nineSlice(image.get(), dst, patch, tint);
            break;
        case Stretch::KeepAspectCentered: {
            // The smaller ratio makes the whole picture fit. A 200 x 100 picture in a 100 x 100
            // box gets k = 0.5, is drawn 100 x 50 and starts 25 below the top.
            float k = std::min(dst.w / image->width(), dst.h / image->height());
            float w = image->width() * k, h = image->height() * k;
            out.image(image.get(), {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h}, tint,
                      blend);
            break;
        }
    }
}

ImageRect::ImageRect(std::string name) : Node(std::move(name)) {}

void ImageRect::setImage(ImagePtr img) {
    pic_.image = std::move(img);
    redraw();
}

void ImageRect::setAdditive(bool on) {
    pic_.blend = on ? Blend::Add : Blend::Normal;
    redraw();
}

// Also switches the picture to nine-slice drawing; margins alone would have no effect in the other
// modes.
void ImageRect::setPatch(int l, int t, int r, int b) {
    pic_.patch = {l, t, r, b};
    pic_.stretch = Stretch::NinePatch;
    redraw();
}

void ImageRect::drawSelf(DisplayList& out, const Xform& xf, const Color& mod) {
    Vec2 s = size();
    pic_.draw(out, xf.apply(Rect{0, 0, s.x, s.y}), mod);
}

bool ImageRect::coversOpaquely(const Xform& xf, const Color& mod, Rect area) const {
    // A picture with no see-through pixel under an opaque tint is copied over
    // what is under it (a picture not drawn yet has not shown its pixels).
    Vec2 s = size();
    // Of the stretch modes only Scale qualifies: a picture that keeps its aspect may leave bars of
    // the background showing.
    return pic_.image && pic_.stretch == Stretch::Scale && pic_.blend == Blend::Normal &&
           pic_.image->opaque() && mod.a8() == 255 && spans(xf.apply(Rect{0, 0, s.x, s.y}), area);
}

// ---- text --------------------------------------------------------------------

TextCache::~TextCache() {
    invalidate();
}

void TextCache::invalidate() {
    tex_.reset();
    font_.reset();
    glyphs_.clear();
    key_.clear();
}

// Makes sure the cache holds this text, as glyphs or as one picture; false means there is nothing
// to draw. The key lists what shapes the pixels: text, face, pixel size, wrap width and horizontal
// alignment. Colour is left out because it is applied as a tint when drawing. wrapPx is in output
// pixels and counts in whole ones, so 200.3 and 200.7 share a picture.
bool TextCache::ensure(Renderer& r, const std::string& text, const TextStyle& st, float wrapPx) {
    float scale = r.outputScale();
    // Rasterised at the output's resolution: size 16 at an output scale of 1.5 gives 24. It is at
    // least 1, however small the style.
    int pt = std::max(1, static_cast<int>(std::lround(st.size * scale)));
    std::string key = text + '\x1f' + st.face + '\x1f' + std::to_string(pt) + '\x1f' +
                      std::to_string(st.wrap ? static_cast<int>(wrapPx) : 0) + '\x1f' +
                      std::to_string(static_cast<int>(st.hAlign));
    // The same key is not enough: what was made under another renderer epoch is dropped and made
    // again.
    if ((tex_ || !glyphs_.empty()) && key == key_ && epoch_ == r.epoch()) return true;
    invalidate();
    if (text.empty()) return false;
    font_ = services().fonts.get(st.face, pt);
    // A number on one line (a counter): from glyphs rasterised once.
    if (!(st.wrap && wrapPx > 0) && st.face != "emoji" &&
        services().glyphs.lay(r, font_, text, glyphs_, w_, h_)) {
        epoch_ = r.epoch();
        key_ = key;
        pxScale_ = 1.f;
        return true;
    }
    if (!rasterise(r, text, st, wrapPx)) return false;
    key_ = key;
    return true;
}

// Makes one white picture of the text, which the tint can then give any colour. Besides ensure(),
// draw() calls it directly to replace glyphs that are to be scaled.
bool TextCache::rasterise(Renderer& r, const std::string& text, const TextStyle& st, float wrapPx) {
    float scale = r.outputScale();
    int pt = std::max(1, static_cast<int>(std::lround(st.size * scale)));
    if (!font_) font_ = services().fonts.get(st.face, pt);
    TTF_Font* font = font_.get();
    if (!font) return false;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = nullptr;
    if (st.wrap && wrapPx > 0) {
        TTF_SetFontWrappedAlign(font, st.hAlign == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                      : st.hAlign == Align::End  ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_LEFT);
        s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                           static_cast<uint32_t>(wrapPx));
    } else {
        s = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    }
    if (!s) return false;
    tex_ = r.makeTexture(s);
    // The size has to be read before the surface is freed.
    w_ = s->w, h_ = s->h;
    SDL_FreeSurface(s);
    if (!tex_) return false;
    epoch_ = r.epoch();
    // The emoji face has one bitmap size: scale it to the size asked for.
    int asked = pt;
    int got = TTF_FontHeight(font);
    pxScale_ = (st.face == "emoji" && got > 0) ? static_cast<float>(asked) / got * 1.17f : 1.f;
    // Back from output pixels to canvas units: at an output scale of 2 the text was rasterised
    // twice as large, so ordinary faces end up with 0.5.
    pxScale_ /= scale;
    return true;
}

// The wrap width is given in canvas units and turned into output pixels for ensure(). Without a
// renderer the output scale is unknown, and the answer is zero, as it is for empty text.
Vec2 TextCache::measure(Renderer* r, const std::string& text, const TextStyle& st,
                        float wrapWidth) {
    if (!r) return {0, 0};
    if (!ensure(*r, text, st, wrapWidth * r->outputScale())) return {0, 0};
    return {w_ * pxScale_, h_ * pxScale_};
}

// The box is already in canvas coordinates, and boxScale says how much it was scaled on the way
// there.
void TextCache::draw(DisplayList& out, const std::string& text, const TextStyle& st, Rect box,
                     float boxScale, const Color& mod) {
    Renderer& r = out.renderer();
    // The scaling is taken out of the wrap width, so a growing label keeps its line breaks and its
    // cached picture. A box 300 wide at boxScale 1.5 and output scale 2 wraps at 400 pixels. The
    // lower bound avoids a division by zero when a label has shrunk to nothing.
    if (!ensure(r, text, st, box.w / std::max(boxScale, 0.001f) * r.outputScale())) return;
    float w = w_ * pxScale_ * boxScale, h = h_ * pxScale_ * boxScale;
    // With a span of 100 and a length of 40 the offsets are 0, 30 and 60. Centred text longer than
    // its span sticks out equally at both ends.
    auto place = [](Align a, float start, float span, float len) {
        return a == Align::Begin    ? start
               : a == Align::Center ? start + (span - len) / 2
                                    : start + span - len;
    };
    // On whole output pixels: text drawn between pixels is filtered soft.
    float os = std::max(r.outputScale(), 0.001f);
    // Rounded in output pixels and then turned back: at a scale of 1.5, x = 10.2 is pixel 15.3,
    // goes to 15 and becomes 10.
    float x = std::round(place(st.hAlign, box.x, box.w, w) * os) / os;
    float y = std::round(place(st.vAlign, box.y, box.h, h) * os) / os;
    // Emoji bring their own colours, so they take the node's tint but not the style's colour.
    Color c = st.face == "emoji" ? mod : st.color * mod;
    if (st.backing.a > 0) {
        const float pad = std::round(st.size * 0.2f * boxScale);
        // The backing runs the full width of the box and a little above and below the text, but is
        // cut off at the box's edges. It takes only the opacity of the tint, so it fades with the
        // node and keeps its hue.
        const float top = std::max(box.y, y - pad), bottom = std::min(box.y + box.h, y + h + pad);
        out.fill({box.x, top, box.w, bottom - top}, st.backing * Color{1, 1, 1, mod.a});
    }
    // Drawn larger or smaller than its pixels (a label that grows), a number
    // is one picture, filtered as a whole.
    if (!glyphs_.empty() && !tex_ && boxScale != 1.f && !rasterise(r, text, st, 0)) return;
    // The single picture wins when both forms are present, as they are once a number has been
    // rasterised for scaling. The key stays the same then, so later frames go on using that
    // picture. Glyph positions and sizes are in output pixels, hence the division by os.
    auto drawText = [&](Rect at, const Color& tint) {
        if (tex_) {
            out.texture(tex_, at, tint);
            return;
        }
        for (const GlyphCache::Placed& g : glyphs_)
            out.texture(
                g.tex,
                {at.x + g.x / os, at.y + g.y / os, g.tex->width() / os, g.tex->height() / os},
                tint);
    };
    // Drawn before the text so that it lies underneath. The offset grows with the text, from a
    // minimum of 1: size 28 at normal scale gives 2. It is rounded to whole output pixels to keep
    // the shadow as sharp as the text.
    if (st.shadow) {
        const float d = std::round(std::max(1.f, st.size / 14.f) * boxScale * os) / os;
        drawText({x + d, y + d, w, h}, st.shadowColor * Color{1, 1, 1, mod.a});
    }
    drawText({x, y, w, h}, c);
}

Label::Label(std::string name, std::string text) : Node(std::move(name)), text_(std::move(text)) {}

// The cache need not be cleared, since the text is part of its key.
void Label::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    redraw();
}

void Label::styleChanged() {
    cache_.invalidate();
    redraw();
}

// Wrapped text is measured at the label's current width, so a resize can change the answer.
Vec2 Label::textExtent() {
    return cache_.measure(services().renderer, text_, style_, size().x);
}

void Label::drawSelf(DisplayList& out, const Xform& xf, const Color& mod) {
    Vec2 s = size();
    cache_.draw(out, text_, fit_.style(text_, style_, s), xf.apply(Rect{0, 0, s.x, s.y}),
                xf.scale.y, mod);
}

// ---- ImageButton ---------------------------------------------------------------

ImageButton::ImageButton(std::string name) : Button(std::move(name)) {
    style_.hAlign = Align::Center;
    style_.vAlign = Align::Center;
}

void ImageButton::setNormalImage(ImagePtr img) {
    normal_.image = std::move(img);
    redraw();
}
void ImageButton::setHoverImage(ImagePtr img) {
    hover_.image = std::move(img);
    redraw();
}
void ImageButton::setPressedImage(ImagePtr img) {
    pressed_.image = std::move(img);
    redraw();
}

void ImageButton::setStretch(Stretch s) {
    normal_.stretch = hover_.stretch = pressed_.stretch = s;
    redraw();
}

// The three state pictures share their margins and all switch to nine-slice. A later setStretch()
// changes the mode again but keeps the margins.
void ImageButton::setPatch(int l, int t, int r, int b) {
    for (Picture* p : {&normal_, &hover_, &pressed_}) {
        p->patch = {l, t, r, b};
        p->stretch = Stretch::NinePatch;
    }
    redraw();
}

void ImageButton::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    redraw();
}

void ImageButton::styleChanged() {
    cache_.invalidate();
    redraw();
}

void ImageButton::drawSelf(DisplayList& out, const Xform& xf, const Color& mod) {
    Vec2 s = size();
    Rect dst = xf.apply(Rect{0, 0, s.x, s.y});
    // A disabled button looks the same; the state pictures follow the pointer.
    const Picture* pic = &normal_;
    // A held button shows its pressed picture, or the hover picture if it has none, even after the
    // pointer has slid off. A state without a picture of its own falls back to the normal one.
    if (!disabled()) {
        if (held() && pressed_.image)
            pic = &pressed_;
        else if ((hoveredNow() || held()) && hover_.image)
            pic = &hover_;
    }
    pic->draw(out, dst, mod);
    if (!text_.empty()) cache_.draw(out, text_, fit_.style(text_, style_, s), dst, xf.scale.y, mod);
}

// ---- GridContainer ---------------------------------------------------------------

GridContainer::GridContainer(std::string name) : Node(std::move(name)) {}

// At least one column, because arrangedRect() divides by the number of columns.
void GridContainer::setColumns(int c) {
    columns_ = std::max(1, c);
    redraw();
}

void GridContainer::setSeparation(Vec2 s) {
    sep_ = s;
    redraw();
}

// Zero lifts the limit on the cells' width; a positive value is the greatest width allowed for a
// height of 1.
void GridContainer::setCellAspect(float aspect) {
    cellAspect_ = std::max(0.f, aspect);
    redraw();
}

void GridContainer::setSpreadInset(float inset) {
    spreadInset_ = std::max(0.f, inset);
    redraw();
}

void GridContainer::setKeepsLiftedCells(bool keep) {
    keepLifted_ = keep;
    // The flag changes which children have a cell without changing the list of children, so the
    // stored count must be dropped by hand.
    cellsCounted_ = false;
    redraw();
}

bool GridContainer::arranges(const Node& child) const {
    return child.parent() == this && !child.liftedOut() && !child.isQueuedForDeletion();
}

// A lifted child can keep its cell, so that the others do not close up while it is away. One
// queued for deletion gives its cell up in either case.
bool GridContainer::holdsCell(const Node& child) const {
    if (arranges(child)) return true;
    return keepLifted_ && child.parent() == this && child.liftedOut() &&
           !child.isQueuedForDeletion();
}

// Numbers the cells in child order and keeps the result until the version of the child list
// changes. Children without a cell get -1 and use up no number: for A, B and C with B queued for
// deletion the numbers are 0, -1 and 1.
void GridContainer::countCells() const {
    if (cellsCounted_ && cellsOf_ == childrenVersion()) return;
    cells_.clear();
    int count = 0;
    for (const auto& c : children()) cells_[c.get()] = holdsCell(*c) ? count++ : -1;
    cellCount_ = count;
    cellsOf_ = childrenVersion();
    cellsCounted_ = true;
}

// Gives -1 for a child without a cell and for a node that is not a child here.
int GridContainer::cellOf(const Node& child) const {
    countCells();
    auto it = cells_.find(&child);
    return it == cells_.end() ? -1 : it->second;
}

Rect GridContainer::arrangedRect(const Node& child) const {
    // cellOf() also brings cellCount_ up to date, so it has to run before the count is read. A
    // node without a cell is given the place of the first one.
    const int index = std::max(0, cellOf(child));
    const int count = cellCount_;
    // Rounded up, so a partly filled row counts: 7 cells in 3 columns make (7 + 2) / 3 = 3 rows.
    // An empty grid still has one row, which keeps the height division valid.
    int rows = std::max(1, (count + columns_ - 1) / columns_);
    Vec2 s = size();
    // The columns take the width between the insets, which only narrow
    // cells have (at most a quarter of the width on each side).
    const float inset = cellAspect_ > 0 ? std::clamp(spreadInset_, 0.f, s.x / 4) : 0.f;
    const float width = s.x - 2 * inset;
    float cw = (width - sep_.x * (columns_ - 1)) / columns_;
    float ch = (s.y - sep_.y * (rows - 1)) / rows;
    int col = index % columns_, row = index / columns_;
    float x = inset + col * (cw + sep_.x);
    // Cells wider than the aspect allows are narrowed and spread so that the outer ones touch the
    // insets. In a 400 x 100 grid with 3 columns, no separation, aspect 1 and inset 20, the width
    // is 360 and a cell shrinks from 120 to 100. The columns then start at 20, 150 and 280, and
    // the last ends at 380. A single column is centred instead, as there is no gap to divide by.
    if (cellAspect_ > 0 && cw > ch * cellAspect_) {
        const float narrow = ch * cellAspect_;
        x = columns_ > 1 ? inset + col * (width - narrow) / (columns_ - 1) : (s.x - narrow) / 2;
        cw = narrow;
    }
    return {x, row * (ch + sep_.y), cw, ch};
}

}  // namespace qe
