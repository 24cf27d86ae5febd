#pragma once
// Controls are found by name each time code uses them, as the windows are
// written: a control's name is its objectName; arrays of like controls share
// a name and carry their index in the "controlIndex" property.
//
//   control<QLineEdit>(this, "EditFieldMapName")
//   control<QPushButton>(this, "BevelButtonSA", 3)
//
// control() is for controls that must exist: a missing control, or one of
// another kind, is a fault of the window's code, and it fails at once with a
// MissingControl error that names the control, the kind asked for and the
// window (the program then ends with that text instead of running on with a
// null pointer). findControl() answers nullptr for code that asks whether a
// control is there.

#include <QString>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace torvek::platform {

inline const char* controlIndexProperty() { return "controlIndex"; }

// Names w and makes it element index of the array of that name.
inline void nameControl(QWidget* w, const QString& name, int index = -1) {
  w->setObjectName(name);
  if (index >= 0) w->setProperty(controlIndexProperty(), index);
}

// The element's index, or -1 for a control outside an array.
inline int controlIndex(const QObject* w) {
  const QVariant v = w->property(controlIndexProperty());
  return v.isValid() ? v.toInt() : -1;
}

// A control that must exist is missing or of another kind.
class MissingControl : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// "Control "EditFieldMapName" (QLineEdit) not found in torvek::WindowBTDEdit "TORVEK 2009"";
// found names the kind of a control of that name that is there but of
// another kind (nullptr: none).
[[noreturn]] void failMissingControl(const QObject* root, const QString& name, int index, const char* kind,
                                     const QObject* found);

namespace detail {

inline QString controlName(const char* name) { return QString::fromUtf8(name); }
inline QString controlName(const std::string& name) { return QString::fromStdString(name); }
inline const QString& controlName(const QString& name) { return name; }

// The first control below root with that name (and index, when index >= 0),
// of any kind.
inline QObject* anyControl(const QObject* root, const QString& name, int index) {
  if (!root) return nullptr;
  for (QObject* o : root->findChildren<QObject*>(name))
    if (index < 0 || controlIndex(o) == index) return o;
  return nullptr;
}

template <class T>
T* typedControl(const QObject* root, const QString& name, int index) {
  if (!root) return nullptr;
  for (T* w : root->findChildren<T*>(name))
    if (index < 0 || controlIndex(w) == index) return w;
  return nullptr;
}

}  // namespace detail

// The first control of that name below root, or nullptr.
template <class T = QWidget, class Name>
T* findControl(const QObject* root, const Name& name) {
  return detail::typedControl<T>(root, detail::controlName(name), -1);
}

// Element index of the array of that name, or nullptr.
template <class T = QWidget, class Name>
T* findControl(const QObject* root, const Name& name, int index) {
  return detail::typedControl<T>(root, detail::controlName(name), index);
}

// The control of that name below root; never nullptr (see above).
template <class T = QWidget, class Name>
T* control(const QObject* root, const Name& name) {
  const QString n = detail::controlName(name);
  if (T* w = detail::typedControl<T>(root, n, -1)) return w;
  failMissingControl(root, n, -1, T::staticMetaObject.className(), detail::anyControl(root, n, -1));
}

// Element index of the array of that name; never nullptr (see above).
template <class T = QWidget, class Name>
T* control(const QObject* root, const Name& name, int index) {
  const QString n = detail::controlName(name);
  if (T* w = detail::typedControl<T>(root, n, index)) return w;
  failMissingControl(root, n, index, T::staticMetaObject.className(), detail::anyControl(root, n, index));
}

// All elements of the array, in index order.
template <class T = QWidget>
std::vector<T*> controlArray(const QObject* root, const QString& name) {
  std::vector<T*> out;
  if (!root) return out;
  for (T* w : root->findChildren<T*>(name))
    if (controlIndex(w) >= 0) out.push_back(w);
  std::sort(out.begin(), out.end(), [](T* a, T* b) { return controlIndex(a) < controlIndex(b); });
  return out;
}

}  // namespace torvek::platform
