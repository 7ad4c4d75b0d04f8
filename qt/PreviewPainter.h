#pragma once

#include <QRect>

#include "codec/DibImage.h"
#include "document/PaperDesign.h"
#include "render/PageScale.h"

class QPainter;

namespace zw {

// Paints the part `area` of the preview page on `painter`, whose device shows the page with
// its top-left corner at the origin, in logical pixels.
//
// `scale` is the preview's scale in logical pixels. On a high-density screen `deviceScale`
// is the same page built at the screen's device resolution (Dpi × device pixel ratio `dpr`):
// the area is then composed on an image of device pixels and drawn 1:1 onto the screen's
// pixels, so lines and text stay sharp. At ratio 1 the page is composed straight onto the
// painter.
//
// Only `area` is drawn: the painter is clipped to it, and pictures whose rows miss it are not
// converted at all.
// FIXME: the composition still walks every texture tile of the page, and picture drawing
// builds each tile's rows before the canvas can see them, so with a texture a strip costs
// about as much as all the page's tiles. Skipping tiles outside the area needs the page
// composition to know the area.
void PaintPreviewArea(QPainter& painter, const QRect& area, const TPageScale& scale,
                      const TPageScale& deviceScale, double dpr, const TPaperDesign& design,
                      const TDibImage& logo, const TDibImage& texture);

}  // namespace zw
