// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

class QLabel;

namespace zw {

// The program's own pictures live as SVG in the resources and are drawn at the size they are
// shown, so they stay sharp at any screen scale.

// `resource` is a resource path such as ":/icons/tab0.svg". An unreadable resource gives a
// transparent picture of the asked size.
QPixmap RenderPicture(const QString& resource, QSize size);

// Gives `label` the picture (as RenderPicture draws it) when it is first shown, drawn only
// then: a picture on a tab that is not shown costs nothing at start.
void SetPictureWhenShown(QLabel* label, const QString& resource, QSize size);

// The face of a picture button: the SVG background with `caption` written inside, below the
// icon on a tall face and right of it on a flat one; a pressed face shows the caption one
// pixel lower and to the right, as its icon.
QPixmap RenderButtonFace(const QString& resource, QSize size, const QString& caption, bool pressed);

// An icon drawn from the SVG at the usual small sizes.
QIcon PictureIcon(const QString& resource);

// The application's icon.
QIcon ApplicationIcon();

}  // namespace zw
