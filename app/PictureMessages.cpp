// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureMessages.h"

#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <string>

#include "AppMessages.h"
#include "image/DrawDib.h"

TPictureMessages::TPictureMessages() {
  zw::SetDrawDibMessageHandler([this](const std::string& text) {
    const QString message = QString::fromStdString(text);
    if (QThread::currentThread() == thread()) {
      Show(message);
      return;
    }
    // Queued to this object: a box still on its way when the program ends is dropped.
    QMetaObject::invokeMethod(
        this, [this, message] { Show(message); }, Qt::QueuedConnection);
  });
}

TPictureMessages::~TPictureMessages() { zw::SetDrawDibMessageHandler({}); }

void TPictureMessages::Show(const QString& text) {
  ShowUntitledMessage(nullptr, QMessageBox::NoIcon, text);
}
