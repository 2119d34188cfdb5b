/*
 * Turns a list of UI items into textured triangles in a GeometryBatch, in list order. Draw sends
 * texts through LayoutOf, which reuses a kept layout while its inputs are unchanged, and on to
 * DrawGlyphs; images go to DrawImage, which picks a plain, sliced, tiled or filled shape, and all
 * but the radial fill end in AddQuad. Rectangles come in with +y up and leave with rows growing
 * downwards, so the helpers rely on height_, which Draw sets first. Draw also starts a new pass
 * number, which LayoutOf stamps on each layout it hands out, and layouts without the current stamp
 * are dropped at the end.
 */
#include "engine/sdl/UiDrawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/rendering/Sprite.h"
#include "engine/sdl/GeometryBatch.h"
#include "engine/sdl/GlyphCache.h"
#include "engine/sdl/TextureCache.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// More tiles than this would cost more than the screen has pixels: the image is then stretched.
constexpr int kMaxTiles = 4096;

// The largest rectangle of the given width-to-height ratio that fits in `rect`, centred along the
// side with room to spare. A 200x100 rectangle with aspect 1 gives 100x100, moved 50 to the right.
// The negated test also turns away a NaN aspect, and a rectangle without height is returned as it
// is, before the division.
Rect FitAspect(const Rect& rect, float aspect) {
    if (!(aspect > 0.0f) || rect.height <= 0.0f) return rect;
    if (rect.width / rect.height > aspect) {
        const float width = rect.height * aspect;
        return {rect.x + (rect.width - width) * 0.5f, rect.y, width, rect.height};
    }
    const float height = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - height) * 0.5f, rect.width, height};
}

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Where a ray from `from` (inside the unit square or on its edge) leaves the square.
Vector2 ExitPoint(Vector2 from, float degrees) {
    const float dx = std::cos(Radians(degrees)), dy = std::sin(Radians(degrees));
    // Each side the ray heads for gives a distance, and the nearest one wins: from (0.5, 0.5) at
    // 45 degrees both are about 0.707, which is the corner (1, 1). The 1e-6 margin matters for
    // rays along an edge: the float cosine of 90 degrees is a tiny negative number, and from (0,
    // 0) it would otherwise give a distance of 0 and end the ray where it starts.
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1.0f - from.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -from.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1.0f - from.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -from.y / dy);
    // The clamp removes rounding error, so the point never lies outside the picture.
    return {std::clamp(from.x + dx * t, 0.0f, 1.0f), std::clamp(from.y + dy * t, 0.0f, 1.0f)};
}

// The fill's pivot in the unit square, the angle it starts at (degrees, counter-clockwise from
// +x) and the whole sweep (negative: clockwise).
void RadialSetup(const Image& image, Vector2& centre, float& start, float& sweep) {
    // The origin indexes the four-entry tables below, so it has to be held within 0 to 3.
    const int origin = std::clamp(image.fillOrigin, 0, 3);
    const float turn = image.fillClockwise ? -1.0f : 1.0f;
    switch (image.fillMethod) {
        case Image::FillMethod::Radial90: {
            // The pivot is a corner, and the low angle is where the quarter turn inside the square
            // begins. A clockwise fill starts at the other end and runs back: origin 0 goes from 0
            // up to 90 degrees, or clockwise from 90 down to 0.
            static constexpr Vector2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float kLowAngle[4] = {0.0f, 270.0f, 180.0f, 90.0f};
            centre = kCorners[origin];
            start = image.fillClockwise ? kLowAngle[origin] + 90.0f : kLowAngle[origin];
            sweep = 90.0f * turn;
            return;
        }
        case Image::FillMethod::Radial180: {
            // The pivot is the middle of a side and the sweep covers 90 degrees to either side of
            // the inward direction. For origin 0, on the bottom side, that is 0 up to 180 degrees,
            // or clockwise from 180 down to 0.
            static constexpr Vector2 kEdges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float kInward[4] = {90.0f, 0.0f, 270.0f, 180.0f};
            centre = kEdges[origin];
            start = image.fillClockwise ? kInward[origin] + 90.0f : kInward[origin] - 90.0f;
            sweep = 180.0f * turn;
            return;
        }
        default: {
            // The full turn starts at the same angle whichever way it runs: 270 degrees, straight
            // down, for origin 0. The horizontal and vertical methods do not get here, as
            // DrawImage handles them itself.
            static constexpr float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};
            centre = {0.5f, 0.5f};
            start = kStart[origin];
            sweep = 360.0f * turn;
            return;
        }
    }
}

}  // namespace

// Whether the kept layout was made from the same inputs. A new property that affects line breaks
// or glyph positions must be compared here and stored in LayoutOf, or texts keep a stale layout
// when it changes. Colour is left out on purpose: DrawGlyphs applies it on every draw. The font
// and its size count only through the face's address.
bool UiDrawer::KeptLayout::Matches(const Text& shown, const GlyphCache::Face& shownFace, const Rect& shownRect,
                                   float height) const {
    return face == &shownFace && areaHeight == height && rect.x == shownRect.x && rect.y == shownRect.y &&
           rect.width == shownRect.width && rect.height == shownRect.height && alignment == shown.alignment &&
           horizontalOverflow == shown.horizontalOverflow && verticalOverflow == shown.verticalOverflow &&
           lineSpacing == shown.lineSpacing && text == shown.text;
}

// Returns a reference into layouts_, to be used before DropUndrawnLayouts runs.
const TextLayout& UiDrawer::LayoutOf(const Text& text, const Rect& rect, GlyphCache::Face& face) {
    KeptLayout& kept = layouts_[&text];
    // Stamped on a hit as well as on a miss; otherwise a layout that was reused would be dropped
    // at the end of the pass.
    kept.drawnInPass = pass_;
    // A null face marks an entry that operator[] has just created and that holds no layout yet.
    if (kept.face && kept.Matches(text, face, rect, height_)) return kept.layout;
    kept.layout.Layout(text, rect, glyphs_, face, height_);
    kept.text = text.text;
    kept.face = &face;
    kept.rect = rect;
    kept.areaHeight = height_;
    kept.alignment = text.alignment;
    kept.horizontalOverflow = text.horizontalOverflow;
    kept.verticalOverflow = text.verticalOverflow;
    kept.lineSpacing = text.lineSpacing;
    ++laidOutTexts_;
    return kept.layout;
}

// Must run after all items of the pass are drawn. It keeps the map from growing with texts that
// are hidden or destroyed; the keys are not dereferenced, so a dead Text does no harm here.
void UiDrawer::DropUndrawnLayouts() {
    std::erase_if(layouts_, [this](const auto& entry) { return entry.second.drawnInPass != pass_; });
}

void UiDrawer::Draw(const std::vector<UiDrawItem>& items, float /*width*/, float height, GeometryBatch& batch) {
    height_ = height;
    drawnGraphics_ = 0;
    drawnGlyphs_ = 0;
    laidOutTexts_ = 0;
    // Advanced before the first LayoutOf call, so that stamps from the previous pass no longer
    // count as current.
    ++pass_;
    for (const UiDrawItem& item : items) {
        if (!item.graphic) continue;
        const Shadow* shadow = item.shadow;
        if (item.kind == UiDrawKind::Text) {
            const auto* text = dynamic_cast<const Text*>(item.graphic);
            // An empty text skips LayoutOf too, so a layout kept from when it had content goes at
            // the end of this pass.
            if (!text || text->text.empty()) continue;
            const Font* font = text->font.Get();
            GlyphCache::Face* face =
                glyphs_.GetFace(font ? font->path() : GlyphCache::DefaultFontPath(), text->fontSize);
            if (!face) continue;
            const TextLayout& layout = LayoutOf(*text, item.rect, *face);
            // The shadow is added before the graphic so that the graphic covers it. Both use the
            // same layout and differ only in offset and colour, so a shadow costs no second
            // layout.
            if (shadow) DrawGlyphs(layout, shadow->effectDistance, shadow->ShadowColor(*text), batch);
            DrawGlyphs(layout, Vector2::zero(), text->color, batch);
        } else if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            if (shadow) {
                const Rect moved{item.rect.x + shadow->effectDistance.x, item.rect.y + shadow->effectDistance.y,
                                 item.rect.width, item.rect.height};
                DrawImage(*image, moved, shadow->ShadowColor(*image), batch);
            }
            DrawImage(*image, item.rect, image->color, batch);
        }
        ++drawnGraphics_;
    }
    DropUndrawnLayouts();
}

void UiDrawer::DrawGlyphs(const TextLayout& layout, Vector2 offset, Color color, GeometryBatch& batch) {
    // Screen offsets have +y up; the layout's rows grow downwards.
    for (const PlacedGlyph& placed : layout.placed()) {
        const Glyph& glyph = *placed.glyph;
        const float x0 = placed.x + offset.x, y0 = placed.y - offset.y;
        const float x1 = x0 + static_cast<float>(glyph.width), y1 = y0 + static_cast<float>(glyph.height);
        const float pageW = static_cast<float>(glyph.pageWidth), pageH = static_cast<float>(glyph.pageHeight);
        // Atlas pixels become fractions of the page: a glyph 16 wide at column 64 of a 512-wide
        // page spans u from 0.125 to 0.15625. Unlike in AddQuad, v is not flipped, because v0
        // already belongs to the glyph's top edge.
        const float u0 = static_cast<float>(glyph.atlasX) / pageW,
                    u1 = static_cast<float>(glyph.atlasX + glyph.width) / pageW;
        const float v0 = static_cast<float>(glyph.atlasY) / pageH,
                    v1 = static_cast<float>(glyph.atlasY + glyph.height) / pageH;
        const Color32 tint(color);
        BatchVertex* out = batch.Append(glyph.page, 6);
        out[0] = {x0, y0, tint, u0, v0};
        out[1] = {x1, y0, tint, u1, v0};
        out[2] = {x1, y1, tint, u1, v1};
        out[3] = {x0, y0, tint, u0, v0};
        out[4] = {x1, y1, tint, u1, v1};
        out[5] = {x0, y1, tint, u0, v1};
        ++drawnGlyphs_;
    }
}

void UiDrawer::AddQuad(const Rect& rect, SDL_Texture* texture, const UvRect& uv, Color color, GeometryBatch& batch) {
    // Callers lean on this test: DrawSliced hands over pieces without width or height whenever a
    // border is 0.
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    const float x0 = rect.x, x1 = rect.xMax();
    // With a drawing area 600 high, a rectangle at y 10 with height 50 covers rows 540 to 590.
    const float top = height_ - rect.yMax(), bottom = height_ - rect.y;
    const Color32 tint(color);
    // Texture rows run from the top in SDL, so v flips.
    const float vTop = 1.0f - uv.v1, vBottom = 1.0f - uv.v0;
    // Two triangles that share the diagonal from the top-left to the bottom-right corner.
    BatchVertex* out = batch.Append(texture, 6);
    out[0] = {x0, top, tint, uv.u0, vTop};
    out[1] = {x1, top, tint, uv.u1, vTop};
    out[2] = {x1, bottom, tint, uv.u1, vBottom};
    out[3] = {x0, top, tint, uv.u0, vTop};
    out[4] = {x1, bottom, tint, uv.u1, vBottom};
    out[5] = {x0, bottom, tint, uv.u0, vBottom};
}

void UiDrawer::DrawImage(const Image& image, const Rect& rect, Color color, GeometryBatch& batch) {
    const Sprite* sprite = image.sprite.Get();
    const Texture2D* picture = sprite ? sprite->texture() : nullptr;
    // Stays null without a picture or when the renderer cannot hold it; the shape is then filled
    // with the plain colour.
    SDL_Texture* texture = picture ? textures_.Get(*picture) : nullptr;
    UvRect uv;
    Rect source;
    if (picture) {
        source = sprite->textureRect();
        const float w = static_cast<float>(picture->width()), h = static_cast<float>(picture->height());
        uv = {source.xMin() / w, source.yMin() / h, source.xMax() / w, source.yMax() / h};
    }
    // Slicing needs borders, and a density to size them at; without either the image is simple.
    Image::Type type = image.type;
    if (type == Image::Type::Sliced && !(picture && sprite->HasBorder() && sprite->pixelsPerUnit() > 0.0f))
        type = Image::Type::Simple;
    Rect area = rect;
    // Decided after the fallback above, so a sliced image that became simple keeps its aspect too.
    // Sliced and tiled images fill the whole rectangle instead.
    const bool keepsAspect = type == Image::Type::Simple || type == Image::Type::Filled;
    if (picture && image.preserveAspect && keepsAspect && source.height > 0.0f)
        area = FitAspect(rect, source.width / source.height);

    switch (type) {
        case Image::Type::Sliced:
            DrawSliced(*sprite, area, source, texture, color, batch);
            return;
        case Image::Type::Tiled:
            if (picture && sprite->pixelsPerUnit() > 0.0f) {
                // Tiles keep the sprite's size at the reference density of 100 pixels per unit.
                const float scale = 100.0f / sprite->pixelsPerUnit();
                // A sprite 64 pixels wide at 200 pixels per unit has a scale of 0.5 and gives
                // tiles 32 wide.
                DrawTiled(area, {source.width * scale, source.height * scale}, texture, uv, color, batch);
                return;
            }
            // Without a picture or a usable density there is no tile size, so the image is drawn
            // as one quad below.
            break;
        case Image::Type::Filled:
            if (image.fillMethod == Image::FillMethod::Horizontal || image.fillMethod == Image::FillMethod::Vertical) {
                const Rect filled = image.FilledRect(area);
                // Needed before the divisions by the area's width and height.
                if (area.width <= 0.0f || area.height <= 0.0f) return;
                // The picture is cut, not squeezed: the texture range shrinks with the rectangle.
                const float fx0 = (filled.xMin() - area.x) / area.width, fx1 = (filled.xMax() - area.x) / area.width;
                const float fy0 = (filled.yMin() - area.y) / area.height, fy1 = (filled.yMax() - area.y) / area.height;
                // If the filled part is the left quarter of the area, fx0 is 0 and fx1 is 0.25, so
                // only the first quarter of the sprite's u range is shown.
                const UvRect cut{uv.u0 + (uv.u1 - uv.u0) * fx0, uv.v0 + (uv.v1 - uv.v0) * fy0,
                                 uv.u0 + (uv.u1 - uv.u0) * fx1, uv.v0 + (uv.v1 - uv.v0) * fy1};
                AddQuad(filled, texture, cut, color, batch);
            } else {
                DrawRadial(image, area, texture, uv, color, batch);
            }
            return;
        default:
            break;
    }
    AddQuad(area, texture, uv, color, batch);
}

// Nine pieces, cut by the sprite's border: the corners keep the sprite's size at the reference
// density of 100 pixels per unit (as tiles do), the edges stretch along their side, the centre
// both ways. A rectangle narrower or lower than two borders together shrinks every border by one
// factor, so the corners keep their shape. Borders set in code are held inside the drawn rect
// here; loaded sprites were checked when read.
void UiDrawer::DrawSliced(const Sprite& sprite, const Rect& rect, const Rect& source, SDL_Texture* texture, Color color,
                          GeometryBatch& batch) {
    // The texture and a positive density are preconditions, which DrawImage checks before it
    // chooses this path.
    const Texture2D& picture = *sprite.texture();
    const Vector4 border = sprite.border();
    // Negative, infinite and NaN borders count as no border.
    const auto side = [](float pixels) { return std::isfinite(pixels) && pixels > 0.0f ? pixels : 0.0f; };
    float left = side(border.x), bottom = side(border.y), right = side(border.z), top = side(border.w);
    // Borders of 30 and 30 on a source 40 wide are both scaled by 2/3 to 20, which leaves no
    // centre column but keeps the cuts from crossing.
    if (left + right > source.width) {
        const float keep = source.width / (left + right);
        left *= keep;
        right *= keep;
    }
    if (bottom + top > source.height) {
        const float keep = source.height / (bottom + top);
        bottom *= keep;
        top *= keep;
    }

    // The smallest of the three factors holds for both axes. Borders of 20 and 20 at 100 pixels
    // per unit in a rectangle 30 wide get 0.75, so each is drawn 15 wide, and the top and bottom
    // borders shrink by the same 0.75.
    float scale = 100.0f / sprite.pixelsPerUnit();
    if (left + right > 0.0f) scale = std::min(scale, rect.width / (left + right));
    if (bottom + top > 0.0f) scale = std::min(scale, rect.height / (bottom + top));

    // Column and row edges, on the screen and in the texture.
    const float xs[4] = {rect.x, rect.x + left * scale, rect.xMax() - right * scale, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + bottom * scale, rect.yMax() - top * scale, rect.yMax()};
    const float w = static_cast<float>(picture.width()), h = static_cast<float>(picture.height());
    // Texture cuts use the borders in sprite pixels, without the scale, which only changes their
    // size on screen.
    const float us[4] = {source.xMin() / w, (source.xMin() + left) / w, (source.xMax() - right) / w, source.xMax() / w};
    const float vs[4] = {source.yMin() / h, (source.yMin() + bottom) / h, (source.yMax() - top) / h, source.yMax() / h};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            AddQuad({xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]}, texture,
                    {us[column], vs[row], us[column + 1], vs[row + 1]}, color, batch);
}

void UiDrawer::DrawTiled(const Rect& rect, Vector2 tileSize, SDL_Texture* texture, const UvRect& uv, Color color,
                         GeometryBatch& batch) {
    // Besides avoiding divisions by zero, this keeps the loops below moving, since a tile size of
    // 0 would never advance them.
    if (tileSize.x < 1e-3f || tileSize.y < 1e-3f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    // Partly covered tiles count as whole: a width of 100 with tiles of 32 makes 4 columns. The
    // product stays in float, so a huge count cannot overflow an integer before it is compared.
    const float columns = std::ceil(rect.width / tileSize.x), rows = std::ceil(rect.height / tileSize.y);
    if (columns * rows > static_cast<float>(kMaxTiles)) {
        AddQuad(rect, texture, uv, color, batch);
        return;
    }
    // Whole tiles from the bottom-left corner; the last row and column are cut to the rectangle.
    for (float y = rect.y; y < rect.yMax(); y += tileSize.y) {
        const float h = std::min(tileSize.y, rect.yMax() - y);
        for (float x = rect.x; x < rect.xMax(); x += tileSize.x) {
            const float w = std::min(tileSize.x, rect.xMax() - x);
            // A cut tile shows the matching part of the picture from its bottom-left corner. In
            // the 100-wide case the last column is 4 wide, so it takes 4/32, or 0.125, of the u
            // range.
            const UvRect part{uv.u0, uv.v0, uv.u0 + (uv.u1 - uv.u0) * (w / tileSize.x),
                              uv.v0 + (uv.v1 - uv.v0) * (h / tileSize.y)};
            AddQuad({x, y, w, h}, texture, part, color, batch);
        }
    }
}

void UiDrawer::DrawRadial(const Image& image, const Rect& rect, SDL_Texture* texture, const UvRect& uv, Color color,
                          GeometryBatch& batch) {
    const float amount = image.fillAmount();
    if (amount <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    Vector2 centre;
    float start = 0.0f, sweep = 0.0f;
    RadialSetup(image, centre, start, sweep);
    // The angle actually covered, in degrees and without sign; the direction carries the sign.
    const float reach = std::fabs(sweep) * amount;
    const float direction = sweep < 0.0f ? -1.0f : 1.0f;

    // The pie is cut in the unit square and stretched over the rectangle, so a quarter of the
    // fill always covers a quarter of the picture's sweep, whatever the rectangle's shape.
    Vector2 outline[6];
    // Four corners at most, kept sorted by their angle from the start; the outline has two more
    // places for the ends of the sweep.
    float offsets[4];
    int corners = 0;
    static constexpr Vector2 kSquare[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Vector2 ordered[4];
    for (const Vector2& corner : kSquare) {
        const Vector2 d{corner.x - centre.x, corner.y - centre.y};
        // A quarter fill pivots on a corner of the square, and that corner has no direction from
        // itself.
        if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
        const float angle = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
        // How far the fill turns before it meets this corner, from 0 up to 360. fmod keeps the
        // sign of its argument, hence the added 360 and the second fmod. For a clockwise fill from
        // 270 degrees, the bottom-left corner at -135 gives 405, which wraps to 45.
        const float offset = std::fmod(std::fmod(direction * (angle - start), 360.0f) + 360.0f, 360.0f);
        // Corners past the end of the fill are not part of it. Those on the start or end ray are
        // left out because ExitPoint yields the same point, and keeping both would add an empty
        // triangle.
        if (offset <= 1e-4f || offset >= reach - 1e-4f) continue;
        // Insertion sort: the outline must follow the fill, while kSquare runs counter-clockwise
        // from the bottom-left corner whatever the start and direction.
        int at = corners++;
        while (at > 0 && offsets[at - 1] > offset) {
            offsets[at] = offsets[at - 1];
            ordered[at] = ordered[at - 1];
            --at;
        }
        offsets[at] = offset;
        ordered[at] = corner;
    }
    int count = 0;
    // The corners go between the two ends because the square's edge bends there; a straight line
    // past one would cut it off. Half of a clockwise full turn from the bottom gives (0.5, 0), (0,
    // 0), (0, 1) and (0.5, 1).
    outline[count++] = ExitPoint(centre, start);
    for (int i = 0; i < corners; ++i) outline[count++] = ordered[i];
    outline[count++] = ExitPoint(centre, start + direction * reach);

    const Color32 tint(color);
    // Maps a point of the unit square to the screen and the texture, flipping both y and v as
    // AddQuad does.
    const auto toVertex = [&](Vector2 p) {
        BatchVertex vertex;
        vertex.x = rect.x + p.x * rect.width;
        vertex.y = height_ - (rect.y + p.y * rect.height);
        vertex.color = tint;
        vertex.u = uv.u0 + (uv.u1 - uv.u0) * p.x;
        vertex.v = 1.0f - (uv.v0 + (uv.v1 - uv.v0) * p.y);
        return vertex;
    };
    const BatchVertex middle = toVertex(centre);
    // The two ends are always in the outline, so count is at least 2. Every neighbouring pair
    // makes one triangle with the pivot: 4 points give 3 triangles and 9 vertices, which is
    // exactly what the loop writes.
    BatchVertex* out = batch.Append(texture, static_cast<std::size_t>(count - 1) * 3);
    for (int i = 0; i + 1 < count; ++i) {
        *out++ = middle;
        *out++ = toVertex(outline[i]);
        *out++ = toVertex(outline[i + 1]);
    }
}

}  // namespace engine
