// The five BTD fields: every change of their text goes to the document; the
// index field shows its problem icon while its text is no valid index, the
// briefing fields turn the outside colour while longer than the limit; the
// group boxes' caption strips give hints, and the two grey headings open a
// briefing in a window of its own.

#include <QLineEdit>
#include <QPlainTextEdit>

#include "btd/BTDFieldRules.h"
#include "btdwindow/CaptionGroupBox.h"
#include "btdwindow/WindowBTDEdit.h"
#include "btdwindow/WindowEditText.h"
#include "core/Settings.h"
#include "core/UiSeam.h"
#include "artwork/AppPictures.h"
#include "platform/BoundedPlainTextEdit.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Graphics.h"

namespace torvek {
namespace {

// Height of a group box's caption strip: a press at y 18 gives the hint, while a press at y 19 or
// lower down goes to the box as usual.
constexpr int kCaptionStrip = 19;
// Colour of the frame drawn around a grey heading while the pointer is over it.
constexpr uint32_t kHeadingFrameColor = 0x09EFF7;

// Pairs each one-line field with its control name, so wiring and filling can loop over the three.
struct LineFieldName {
  BTDField field;
  const char* name;
};
constexpr LineFieldName kLineFields[] = {{BTDField::Version, "EditFieldVersionNumber"},
                                         {BTDField::MapIndex, "EditFieldIndexNumber"},
                                         {BTDField::MapName, "EditFieldMapName"}};

const char* briefingFieldName(bool allied) { return allied ? "EditFieldBriefAllied" : "EditFieldBriefAxis"; }

// Takes only the three colour parts, so the QColor is opaque.
QColor qcolor(const Color& c) { return QColor(c.red, c.green, c.blue); }

}  // namespace

void WindowBTDEdit::wireFields() {
  for (const LineFieldName& f : kLineFields) {
    // textChanged also fires for setText in fillFieldsFromDocument, so a refill runs the same
    // field rules as typing.
    connect(platform::control<QLineEdit>(this, f.name), &QLineEdit::textChanged, this,
            [this, which = f.field] { fieldTextChanged(which); });
  }
  for (const bool allied : {true, false}) {
    auto* field = platform::control<platform::BoundedPlainTextEdit>(this, briefingFieldName(allied));
    connect(field, &QPlainTextEdit::textChanged, this,
            [this, allied] { fieldTextChanged(allied ? BTDField::BriefingAllied : BTDField::BriefingAxis); });
  }

  // Hints on the caption strips and the problem icons.
  platform::control<CaptionGroupBox>(this, "GroupBoxVersionNumber")->onMouseDown = [this](int, int y) {
    // Answering yes puts the default version text into the field; its textChanged then carries
    // that text to the document. The press is taken whatever the answer.
    if (y >= kCaptionStrip) return false;
    if (ui().askUser(kQuestionDefaultVersion))
      platform::control<QLineEdit>(this, "EditFieldVersionNumber")->setText(QStringLiteral("19990326"));
    return true;
  };
  // The index caption strip and the index problem icon share this one message.
  auto indexInfo = [this] { ui().errorMsgBox(doc_->infoAboutMapIndexNumber()); };
  platform::control<CaptionGroupBox>(this, "GroupBoxIndexNumber")->onMouseDown = [indexInfo](int, int y) {
    if (y >= kCaptionStrip) return false;
    indexInfo();
    return true;
  };
  // The problem icon takes any press anywhere on it, with no strip test.
  platform::control<platform::Canvas>(this, "CanvasProblemIndexNumber")->onMouseDown = [indexInfo](int, int) {
    indexInfo();
    return true;
  };
  platform::control<CaptionGroupBox>(this, "GroupBoxMapName")->onMouseDown = [](int, int y) {
    if (y >= kCaptionStrip) return false;
    ui().errorMsgBox(kNoteMapNameLength);
    return true;
  };
  // The limit is read from the settings at each click, so a changed setting shows at once.
  auto briefingInfo = [this] {
    ui().errorMsgBox(doc_->infoAboutBriefingTextLength(appSettings().gBTDCheckBriefingStringLimit));
  };
  platform::control<CaptionGroupBox>(this, "GroupBoxBriefings")->onMouseDown = [briefingInfo](int, int y) {
    if (y >= kCaptionStrip) return false;
    briefingInfo();
    return true;
  };
  platform::control<platform::Canvas>(this, "CanvasProblemBriefingText")->onMouseDown = [briefingInfo](int, int) {
    briefingInfo();
    return true;
  };

  // The grey headings: lit under the pointer, a click opens the text window.
  for (const bool allied : {true, false}) {
    auto* heading = platform::control<platform::Canvas>(this, allied ? "CanvasHelpTextAllied" : "CanvasHelpTextAxis");
    // The picture is fetched once per heading and copied into the lambdas. A null picture draws
    // nothing, and the frame is still drawn.
    const platform::PicturePtr picture = allied ? greyAllied800() : greyAxis800();
    heading->onPaint = [picture](platform::Graphics& g) {
      if (picture) g.drawPicture(*picture, 0, 0);
    };
    // Entering draws right away: the picture plus a 2-pixel frame. Leaving only calls update(), so
    // onPaint redraws the picture without the frame.
    heading->onMouseEnter = [heading, picture] {
      heading->drawNow([heading, picture](platform::Graphics& g) {
        if (picture) g.drawPicture(*picture, 0, 0);
        g.setForeColor(kHeadingFrameColor);
        g.setPenSize(2);
        g.drawRect(0, 0, heading->width(), heading->height());
      });
    };
    heading->onMouseExit = [heading] { heading->update(); };
    // A press opens the briefing in a window of its own.
    heading->onMouseDown = [this, allied](int, int) {
      editBriefingInWindow(allied);
      return true;
    };
  }
}

// While fillingFields_ is set, fieldTextChanged skips setField, so a refill never writes the
// document's own texts back into it.
void WindowBTDEdit::fillFieldsFromDocument() {
  // The fields' own rules (icon, marks) run; the document already holds the
  // texts, and its change mark is the reader's.
  fillingFields_ = true;
  for (const LineFieldName& f : kLineFields)
    platform::control<QLineEdit>(this, f.name)->setText(QString::fromStdString(doc_->field(f.field)));
  platform::control<QPlainTextEdit>(this, "EditFieldBriefAllied")
      ->setPlainText(QString::fromStdString(doc_->field(BTDField::BriefingAllied)));
  platform::control<QPlainTextEdit>(this, "EditFieldBriefAxis")
      ->setPlainText(QString::fromStdString(doc_->field(BTDField::BriefingAxis)));
  // A field whose text stayed the same reported no change: its rules run
  // here all the same.
  for (const BTDField which : {BTDField::MapIndex, BTDField::BriefingAllied, BTDField::BriefingAxis})
    fieldTextChanged(which);
  // Must be cleared here, or later edits would never reach the document.
  fillingFields_ = false;
}

// Reads the text back from the control instead of taking it as an argument, so the same routine
// serves both the signals and fillFieldsFromDocument.
void WindowBTDEdit::fieldTextChanged(BTDField which) {
  std::string text;
  switch (which) {
    case BTDField::Version:
      text = platform::control<QLineEdit>(this, "EditFieldVersionNumber")->text().toStdString();
      break;
    case BTDField::MapIndex:
      text = platform::control<QLineEdit>(this, "EditFieldIndexNumber")->text().toStdString();
      // Shows the icon only while indexNeedsProblemIcon says so for the current text; an
      // acceptable index hides it again.
      platform::control<platform::Canvas>(this, "CanvasProblemIndexNumber")->setVisible(indexNeedsProblemIcon(text));
      break;
    case BTDField::MapName:
      text = platform::control<QLineEdit>(this, "EditFieldMapName")->text().toStdString();
      break;
    case BTDField::BriefingAllied:
    case BTDField::BriefingAxis: {
      const bool allied = which == BTDField::BriefingAllied;
      text = platform::control<QPlainTextEdit>(this, briefingFieldName(allied))->toPlainText().toStdString();
      markBriefing(allied);
      break;
    }
  }
  // The field rules above run even while filling; only the write to the document waits.
  if (!fillingFields_) doc_->setField(which, text);
}

// The current marks are read from the widgets themselves: a text colour equal to the outside
// colour, and whether the icon is shown. briefingMarksAfterChange then works out the new ones from
// both lengths, the settings' limit and the document's check switch.
void WindowBTDEdit::markBriefing(bool allied) {
  auto* alliedField = platform::control<QPlainTextEdit>(this, "EditFieldBriefAllied");
  auto* axisField = platform::control<QPlainTextEdit>(this, "EditFieldBriefAxis");
  auto* icon = platform::control<platform::Canvas>(this, "CanvasProblemBriefingText");
  const Settings& s = appSettings();
  const QColor outside = qcolor(s.gGridVLColorOutside);
  // A field counts as marked while it shows the outside colour.
  auto marked = [&outside](const QPlainTextEdit* f) { return f->palette().color(QPalette::Text) == outside; };
  auto length = [](const QPlainTextEdit* f) { return textLengthInCharacters(f->toPlainText().toStdString()); };
  const BriefingMarks before{marked(alliedField), marked(axisField), !icon->isHidden()};
  const BriefingMarks after = briefingMarksAfterChange(before, allied, length(alliedField), length(axisField),
                                                       s.gBTDCheckBriefingStringLimit,
                                                       doc_->settings().checkBriefingTexts);
  // Only the field that changed gets a new palette, and only when it is or was marked. For
  // example, a marked field shortened below the limit goes back to black, while an unmarked field
  // that stays unmarked is left alone.
  QPlainTextEdit* field = allied ? alliedField : axisField;
  const bool wasMarked = allied ? before.allied : before.axis;
  const bool isMarked = allied ? after.allied : after.axis;
  if (isMarked || wasMarked) {
    QPalette p = field->palette();
    p.setColor(QPalette::Text, isMarked ? outside : QColor(Qt::black));
    field->setPalette(p);
  }
  // The icon follows the computed mark, whichever field changed.
  icon->setVisible(after.icon);
}

void WindowBTDEdit::editBriefingInWindow(bool allied) {
  // The text window is given the briefing control itself, not a copy of its text, and is shown
  // modally.
  auto* window = new WindowEditText();
  window->InitMe(allied ? "Allied briefing text" : "Axis briefing text",
                 platform::control<QPlainTextEdit>(this, briefingFieldName(allied)));
  window->showModal();
}

}  // namespace torvek
