#pragma once

#include <QIcon>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "codec/DibImage.h"
#include "document/PaperDesign.h"

class QCloseEvent;
class QPainter;
class QPrinter;
class QShowEvent;
class TKalForm;
class TPrintForm;
class TViewPicForm;

namespace Ui {
class TMainForm;
}

// The main window. The paper design lives in its controls; ReadDesign reads them into a value
// at the moment of use, so nothing is cached between uses.
class TMainForm : public QWidget {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // The windows that live beside the main window for the whole run. The main window does not
  // own them.
  void SetSecondaryForms(TKalForm* kalForm, TPrintForm* printForm, TViewPicForm* viewPicForm);
  TKalForm* KalForm() const { return kalForm_; }
  TPrintForm* PrintForm() const { return printForm_; }
  TViewPicForm* ViewPicForm() const { return viewPicForm_; }

  // Shows the window with the first tab in front, centred on its screen.
  void ShowAtStart();

  // --- The design.
  zw::TPaperDesign ReadDesign() const;
  // Sets every control in the order the design file holds the fields; controls with change
  // handlers run them as they change.
  void ApplyDesign(const zw::TPaperDesign& design);
  void SetPaperType(zw::TPaperType type);
  void SetLogoCorner(zw::TLogoCorner corner);
  void SetLineMerge(zw::TLineMerge merge);

  // The font of the free text, a design value of its own. Qt's font dialog has no colour, so
  // the colour is kept here and set only by New and by design files.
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
  // `canvas` is the paint box's painter when its paint event runs; direct calls pass none.
  void PaintBox1Paint(QPainter* canvas = nullptr);
  void StatusBar1DrawPanel(QPainter* canvas, int panel, const QRect& rect);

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

  // The program's one current printer, made on first use.
  QPrinter& CurrentPrinter();

  // The maker's web page: the setting WebPageAddress, or the built-in address.
  static QString WebPageAddress();
  // `dir` with exactly one trailing separator.
  static QString WithTrailingSeparator(const QString& dir);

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
  };
  const THandlerRuns& HandlerRuns() const { return runs_; }
  QStringList FreedPictures;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void SetUpLook();
  void SetUpFields();
  void ConnectHandlers();
  void ReleaseTexture();
  void ShowPicture(const zw::TDibImage& dib, const QString& fileName);
  void FitOuterSize();

  std::unique_ptr<Ui::TMainForm> ui;
  std::unique_ptr<QPrinter> printer_;
  TKalForm* kalForm_ = nullptr;
  TPrintForm* printForm_ = nullptr;
  TViewPicForm* viewPicForm_ = nullptr;
  THandlerRuns runs_;
  bool shownOnce_ = false;
};
