// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureMessages.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <string>

#include "AppMessages.h"
#include "image/DrawDib.h"

TPictureMessages::TPictureMessages() {
  zw::SetDrawDibMessageHandler([this](const std::string& text) {
    // The drawing code's texts are German; the translation is looked up by that text.
    const QString message = QCoreApplication::translate("DrawDib", text.c_str());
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
