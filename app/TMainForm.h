// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QList>
#include <QPageLayout>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ControlBinder.h"
#include "PrintRunner.h"
#include "calibration/Calibration.h"
#include "codec/DibImage.h"
#include "codec/reader/DibError.h"
#include "document/DesignFileExtension.h"
#include "document/PaperDesign.h"
#include "qt/DesignPageLayout.h"
#include "qt/OptionsLocation.h"

class QAction;
class QCloseEvent;
class QMouseEvent;
class QPainter;
class QPrinter;
class QShowEvent;
class QUndoStack;
class TAppServices;
class TDesignStep;
class TKalForm;
class TextBlocksEditor;
class TPrintForm;
class TViewPicForm;

namespace Ui {
class TMainForm;
}
namespace zw {
struct ExtensionPart;
class PreviewPageCache;
class PrintTarget;
struct PrinterPage;
}  // namespace zw

// The main window. The paper design lives in its controls; ReadDesign reads them into a value
// at the moment of use, so nothing is cached between uses.
class TMainForm : public QWidget, public TPrintActivity {
  Q_OBJECT

 public:
  // `services` outlives the window.
  explicit TMainForm(TAppServices& services, QWidget* parent = nullptr);
  ~TMainForm() override;

  // The windows that live beside the main window for the whole run. The main window does not
  // own them.
  void SetSecondaryForms(TKalForm* kalForm, TPrintForm* printForm, TViewPicForm* viewPicForm);
  TKalForm* KalForm() const { return kalForm_; }
  TPrintForm* PrintForm() const { return printForm_; }
  TViewPicForm* ViewPicForm() const { return viewPicForm_; }

  // Shows the window with the first tab in front, centred on its screen.
  void ShowAtStart();

  // --- A print running: the status bar's bar shows its progress; the controls are off.
  void PrintStarted() override;
  void PrintProgressed(int permille) override;
  void PrintEnded() override;
  bool Printing() const { return printing_; }

  // --- The design.
  zw::TPaperDesign ReadDesign() const;
  // Sets every control in the order the design file holds the fields; controls with change
  // handlers run them as they change.
  void ApplyDesign(const zw::TPaperDesign& design);

  // The font of the free text with its colour, a design value of its own: no control holds
  // it; the font dialog (FontColorDialog), New and design files set it.
  zw::TDesignFont FontDialog1Font;

  // --- Handlers.
  void FormCreate();
  // True when the user agrees to end the program.
  bool FormCloseQuery();
  void FormDestroy();
  void EndeBtnClick();
  void ueberbtnClick();
  void wwwBtnClick();
  void SetupBtnClick();
  void FontBtnClick();
  void NewBtnClick();
  void FilenameEdit1Change();
  void FilenameEdit2Change();
  void GrayScaleCheckClick();
  void LightenCheckClick();
  void PreViewBtnClick();
  void PreViewBtn2Click();
  void SaveAsBtnClick();  // TMainForm_DesignFile.cpp
  // Ctrl+S: saves over the design's file, or asks for one as Save As does when there is none.
  void SaveBtnClick();
  void OpenBtnClick();
  // The gallery of ready designs; the one chosen opens as "Öffnen..." opens a file.
  void PresetsBtnClick();
  // Saves the design as the user's New (UserNewPath) and says so once it is saved.
  void DefaultNewBtnClick();
  // At start without a design file: the user's New, when there is one (a damaged one leaves
  // the start values and says so).
  void StartWithUserNew();
  // Exports the page as PDF, SVG or PNG (TMainForm_Export.cpp).
  void ExportBtnClick();
  // Writes the design to `fileName`, replacing it; failures are shown. True once written.
  bool SaveFile(const QString& fileName);
  // Reads the design in `fileName` into the controls, in file order, then repaints and says
  // what the file held that the design could not take (its warnings); a file that cannot be
  // read whole is reported and changes nothing.
  // `usersFile`: the design is saved back there (Ctrl+S); a ready design is not.
  void OpenFile(const QString& fileName, bool usersFile = true);
  // `canvas` is the paint box's painter when its paint event runs; direct calls pass none.
  void PaintBox1Paint(QPainter* canvas = nullptr);
  void StatusBar1DrawPanel(QPainter* canvas, int panel, const QRect& rect);
  // Shows the calibration dialog, repaints the preview, saves the calibration (silently).
  void KalBtnClick();  // TMainForm_Calibration.cpp
  void ZoomEdChange();
  void PrintBtnClick();
  void PaintBox1MouseDown(QMouseEvent* event);
  void PaintBox1MouseMove(QMouseEvent* event);
  void PaintBox1MouseUp(QMouseEvent* event);

  // --- Undo and redo of every change to the design (TMainForm_Undo.cpp). One step per
  // change a control, a dialog or New, Open or a ready design makes; typing in one field is
  // one step until the focus moves.
  QUndoStack& UndoStack() const { return *undoStack_; }
  QAction* UndoAction = nullptr;  // "Rückgängig", Ctrl+Z
  QAction* RedoAction = nullptr;  // "Wiederholen", Ctrl+Shift+Z and Ctrl+Y
  void UndoBtnClick();
  void RedoBtnClick();
  // The design differs from the one last saved, opened or made by New.
  bool DesignModified() const;
  // Takes the change the controls made during the running event into the undo steps at
  // once instead of after it.
  void TakePendingChange();

  // --- Preview and printing.
  // Dragging the preview page with any mouse button.
  bool Dragging = false;
  int DragStartX = 0;
  int DragStartY = 0;
  // What the print dialog answered: OK or not, and the number of copies. It may choose
  // another printer on the printer it is given. Unset: the system print dialog.
  struct TPrintDialogResult {
    bool Accepted = false;
    int Copies = 1;
  };
  std::function<TPrintDialogResult(QPrinter& printer)> PrintDialog1;
  // The page of the design's paper on a printer. Unset: zw::DesignPageLayout, which every
  // page of the window comes from; tests stand in for a printer that refuses a paper.
  std::function<zw::DesignPage(QPrinter& printer, const zw::PageSettings& page)> DesignPage1;

  // --- Progress of a picture being read.
  void WMUser(int wParam);
  void SetProStatus(int percent);
  void SBarPaintMore();
  int ProgressPercent = 0;
  QRect ProgressPanelRect{0, 0, 0, 0};

  // --- The pictures.
  zw::TDibImage LogoDib;
  zw::TDibImage TextureDib;

  // The running program's folder with one trailing separator.
  QString ProgramDir;
  // Where the design file dialogs open.
  QString OpenDialog1Dir;
  QString SaveDialog1Dir;
  // The gallery's ready designs, and the user's own design for New (beside options.dat).
  QString PresetsDir;
  QString UserNewPath;
  // Where the export's file dialog opens for a design of no file of the user's: the folder of
  // the last export, else SaveDialog1Dir.
  QString ExportDir;
  // The user's file the design was last opened from or saved to; empty after New and for a
  // ready design. Save (Ctrl+S) writes to it, and the export offers its name.
  QString DesignFile() const { return designFile_; }

  // `dir` with exactly one trailing separator.
  static QString WithTrailingSeparator(const QString& dir);
  // Takes `dir` as the program's folder: ProgramDir, and where the design dialogs start (there
  // for a portable copy, in the user's documents for a program under `installPrefixes`), the
  // ready designs and the user's New are found.
  void UseProgramDir(const QString& dir,
                     const QStringList& installPrefixes = zw::InstallPrefixes());

  // The six tab icons, in image-list order.
  QList<QIcon> TaBImages;

  // How often the handlers with visible work still to come ran; the windows' tests watch
  // them, and FreedPictures names the pictures FormDestroy freed, in order.
  struct THandlerRuns {
    int FilenameEdit1Change = 0;
    int FilenameEdit2Change = 0;
    int GrayScaleCheckClick = 0;
    int LightenCheckClick = 0;
    int PaintBox1Paint = 0;
    int TextureLoads = 0;  // reads of the texture file, from its name or a treatment
  };
  const THandlerRuns& HandlerRuns() const { return runs_; }
  QStringList FreedPictures;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void SetUpLook();
  void SetUpFields();
  // Binds each design field to its control, in the field table's order.
  void FindFieldControls();
  static QString FlagPartControlName(const zw::ExtensionPart& part);
  // --- The rulings beyond the classic paper types (TMainForm_Ruling.cpp).
  void SetUpRuling();
  // Binds each ruling setting to its control, in the ruling field table's order.
  void FindRulingControls();
  zw::RulingSettings ReadRuling() const;
  void ApplyRuling(const zw::RulingSettings& ruling);
  // Which page, which fields and whether the group are on, after the controls they follow.
  void ShowRulingState();
  void SchoolPresetComboActivated(int index);
  // --- The design's paper on the print tab (TMainForm_Page.cpp).
  void SetUpPage();
  zw::PageSettings ReadPage() const;
  void ApplyPage(const zw::PageSettings& page);
  void PaperComboActivated(int index);
  // The custom sheet's entry in the paper list, made or updated to its size; its index.
  int ShowCustomSheet();
  void ShowPageState();
  zw::DesignPage PageOfDesign(QPrinter& printer, const zw::PageSettings& page);
  void ConnectHandlers();
  // --- Undo (TMainForm_Undo.cpp).
  friend class TDesignStep;
  // What an undo step restores: the design, the records kept from its file, and what the
  // window shows of it that the design does not hold.
  struct TDesignState {
    zw::TPaperDesign Design;
    std::vector<zw::ExtensionRecord> Kept;
    int SchoolPreset = -1;  // the preset the list names
    int TextBlock = -1;     // the block the editor shows
    QString File;           // where Ctrl+S saves: the file opened or saved as; none for New
    bool SameDesign(const TDesignState& other) const {
      return Design == other.Design && Kept == other.Kept;
    }
  };
  // Which control made a change, and whether the next change of it joins the step.
  struct TStepKey {
    QObject* Control = nullptr;
    QWidget* TypedInto = nullptr;  // the field typed into; none: the change is a step alone
    unsigned FocusTurn = 0;
    bool operator==(const TStepKey&) const = default;
  };
  void SetUpUndo();
  TDesignState ReadState() const;
  // `withFile`: the step replaced the design (New, Open, a ready design), and the file it
  // came from goes back and forth with it; a change within a design keeps the file.
  void ApplyState(const TDesignState& state, bool withFile);
  // The one place a change enters the design's undo steps: every bound control, the lists
  // and dialogs of the design call it as they change.
  void TakeChange(QObject* control, bool mayJoin = true);
  void TakeChangeLater();
  // New, Open or a ready design replaced the design: one step of its own, and the design
  // as it now shows counts as unchanged.
  void TakeReplacedDesign();
  // Controls set by the program while this is above zero make no step of their own.
  int changesPaused_ = 0;
  struct TChangesPaused {
    explicit TChangesPaused(TMainForm& w) : form(w) {
      form.TakePendingChange();
      ++form.changesPaused_;
    }
    ~TChangesPaused() { --form.changesPaused_; }
    TChangesPaused(const TChangesPaused&) = delete;
    TChangesPaused& operator=(const TChangesPaused&) = delete;
    TMainForm& form;
  };
  QUndoStack* undoStack_ = nullptr;
  TDesignState shown_;  // the state the last step ends in
  std::optional<TStepKey> pending_;
  unsigned focusTurn_ = 0;  // counts focus changes, undos and redos
  // The shortcuts of the window's commands and the Tab order (TMainForm_Keys.cpp).
  void SetUpKeys();
  // Writes the design to `fileName`; true once written. Failures are shown.
  bool SaveDesignTo(const QString& fileName);
  // New: the user's own design when there is one, else the original values. `atStart` keeps
  // the start values instead of the original ones.
  void ApplyNew(bool atStart);
  void LoadTexture();  // TMainForm_Pictures.cpp
  // Names, in one notice that waits for nobody, each picture the design names and has not got
  // (after a design file was opened); nothing while every picture is there.
  void ShowMissingPictures();
  void ShowPicture(const zw::TDibImage& dib, const QString& fileName);
  void FitOuterSize();
  void SetUpPreview();
  TPrintDialogResult RunPrintDialog(QPrinter& printer);
  // Where the page geometry reads the calibration: the services' source.
  const zw::CalibrationSource& Calibration() const;
  // The printable area and resolution of `printer`. False when the printing system cannot
  // give them; the error is shown, from a paint event only once until a page is read again.
  bool PrinterPageOf(QPrinter& printer, const zw::PageSettings& paper, zw::PrinterPage& page,
                     bool inPaintEvent);
  void ShowPrinterError(const QString& message, bool inPaintEvent);
  // The sheet an export puts the page on and the resolution it is composed at, as it prints:
  // the one place the export decides its page (TMainForm_Export.cpp).
  struct TExportPage {
    QPageLayout Layout;
    int Resolution = 0;
  };
  TExportPage ExportPage();
  // Writes an exported file's bytes, asking before a read-only file is replaced; failures are
  // shown. True once the file is in place.
  bool WriteExportFile(const QString& fileName, const QByteArray& bytes);

  TAppServices& services_;
  std::unique_ptr<Ui::TMainForm> ui;
  // The design fields' controls; the font's fields have none.
  ControlBinder<zw::TPaperDesign> designControls_{this, "design field"};
  // The boxes of the parts beyond the classic fields that are one flag, set after the page.
  ControlBinder<zw::TPaperDesign> flagPartControls_{this, "design part"};
  // The controls of each ruling's settings, by kind (RulingKind::Classic binds none).
  std::vector<ControlBinder<zw::RulingSettings>> rulingControls_;
  // The custom sheet last chosen, kept while another paper is chosen; the paper chosen before.
  zw::PageSettings customPage_{zw::PaperSize::Custom};
  int paperIndex_ = 0;
  // A school preset is being applied: the changes it makes keep it shown in its list.
  bool applyingSchoolPreset_ = false;
  TKalForm* kalForm_ = nullptr;
  TextBlocksEditor* textBlocks_ = nullptr;  // on the free-text tab, below the classic text
  QString designFile_;
  // Records a later program version wrote into the design's file that this one does not know;
  // no control shows them, and a save writes them back (zw::SaveDesignFile).
  std::vector<zw::ExtensionRecord> keptRecords_;
  TPrintForm* printForm_ = nullptr;
  TViewPicForm* viewPicForm_ = nullptr;
  THandlerRuns runs_;
  // Why the logo's and the texture's last read failed; nothing after a read that succeeded.
  std::optional<zw::DibError> logoError_;
  std::optional<zw::DibError> textureError_;
  bool shownOnce_ = false;
  QRect exposed_;  // the area the running paint event asks for
  // The composed preview page that scrolling and dragging paint from; shared_ptr as the type
  // is incomplete here.
  std::shared_ptr<zw::PreviewPageCache> previewCache_;
  bool directPaint_ = false;  // the paint event runs within a direct PaintBox1Paint call
  bool printerErrorShown_ = false;
  // A print of any window runs: the design's controls are off and the window stays open.
  bool printing_ = false;
  std::vector<QWidget*> disabledForPrint_;
};
