// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintRunner.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <atomic>
#include <memory>
#include <new>

#include "AppMessages.h"
#include "ErrorTexts.h"
#include "ShowInfoMessage.h"
#include "TAppServices.h"
#include "WindowTitleFit.h"

namespace {

// The translation context of the texts below.
class PrintRunner {
  Q_DECLARE_TR_FUNCTIONS(PrintRunner)
};

// A short print ends before the progress window would show.
constexpr int kProgressWindowDelayMs = 400;

}  // namespace

zw::PrintJobResult RunPrintInBackground(TAppServices& services, QWidget* window,
                                        const zw::PrintJobSpec& spec, zw::ComposeJob compose) {
  zw::PrintQueues& queues = services.PrintQueues();
  return RunInBackground(services, window,
                         PrintRunner::tr("\"%1\" wird gedruckt ...").arg(spec.Title),
                         [&](const zw::PrintProgress& progress) {
                           return zw::RunPrintJob(spec, compose, queues, &progress);
                         });
}

zw::PrintJobResult RunPrintInBackground(TAppServices& services, QWidget* window,
                                        const zw::PrintJobSpec& spec, int copies,
                                        zw::ComposeCopies compose) {
  zw::PrintQueues& queues = services.PrintQueues();
  return RunInBackground(services, window,
                         PrintRunner::tr("\"%1\" wird gedruckt ...").arg(spec.Title),
                         [&](const zw::PrintProgress& progress) {
                           return zw::RunPrintJob(spec, copies, compose, queues, &progress);
                         });
}

zw::PrintJobResult RunInBackground(TAppServices& services, QWidget* window, const QString& label,
                                   const BackgroundJob& job) {
  std::atomic<bool> cancel{false};
  QProgressDialog dialog(label, PrintRunner::tr("Abbrechen"), 0, 1000, window);
  dialog.setWindowTitle(QString::fromUtf8(kApplicationTitle));
  // The small window would otherwise be narrower than its title, which the title bar cuts.
  KeepTitleWhole(&dialog);
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setMinimumDuration(kProgressWindowDelayMs);
  dialog.setAutoReset(false);
  dialog.setAutoClose(false);
  // The button, closing the window and Esc all cancel.
  const auto requestCancel = [&cancel] { cancel.store(true, std::memory_order_relaxed); };
  QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, requestCancel);
  QObject::connect(&dialog, &QDialog::rejected, &dialog, requestCancel);

  TPrintActivity* activity = services.PrintActivity();
  if (activity) activity->PrintStarted();

  // The worker reports through queued calls; the dialog outlives the thread.
  QPointer<QProgressDialog> shown(&dialog);
  zw::PrintProgress progress;
  progress.Cancel = &cancel;
  progress.Report = [shown, activity](int permille) {
    QMetaObject::invokeMethod(
        shown.data(),
        [shown, activity, permille] {
          if (shown && !shown->wasCanceled()) shown->setValue(permille);
          if (activity) activity->PrintProgressed(permille);
        },
        Qt::QueuedConnection);
  };

  zw::PrintJobResult result = zw::PrintError{zw::PrintErrc::CannotBegin};
  std::unique_ptr<QThread> worker(QThread::create([&] {
    // An exception leaving a thread ends the program: memory running out while a page or its
    // document grows is reported as the print's lack of memory. Nothing is written or handed
    // over before a job's document is whole, so every earlier file stays as it was.
    try {
      result = job(progress);
    } catch (const std::bad_alloc&) {
      result = zw::PrintError{zw::PrintErrc::NoMemoryForBand};
    }
  }));
  QEventLoop loop;
  QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
  worker->start();
  loop.exec();
  worker->wait();
  // Reports still queued must not reach a closed dialog or an ended activity.
  shown = nullptr;
  dialog.reset();
  if (activity) activity->PrintEnded();
  return result;
}

QString QueuePausedText() {
  return PrintRunner::tr(
      "Der Drucker ist angehalten. Der Druckauftrag wartet, bis der Drucker "
      "wieder freigegeben wird.");
}

void ReportPrintResult(const zw::PrintJobResult& result, QWidget* window) {
  if (!result) {
    if (result.error().Code == zw::PrintErrc::Cancelled) return;
    QString text = PrintErrorText(result.error());
    const zw::PrintErrc code = result.error().Code;
    const bool fromScheduler =
        code == zw::PrintErrc::QueueNotAccepting || code == zw::PrintErrc::QueueNotFound ||
        code == zw::PrintErrc::SchedulerUnavailable || code == zw::PrintErrc::JobRefused;
    if (fromScheduler && !result.error().Reason.empty()) {
      text += PrintRunner::tr("\n\nMeldung des Drucksystems: ") +
              QString::fromStdString(result.error().Reason);
    }
    ShowApplicationError(text, window);
    return;
  }
  if (result.value().QueuePaused) {
    QString text = QueuePausedText();
    if (!result.value().QueueMessage.empty()) {
      text += PrintRunner::tr("\n\nMeldung des Drucksystems: ") +
              QString::fromStdString(result.value().QueueMessage);
    }
    ShowInfoMessage(text, window);
  }
}
