#pragma once
// Controls are found by name each time code uses them, as the windows are
// written: a control's name is its objectName; arrays of like controls share
// a name and carry their index in the "controlIndex" property.
//
//   control<QLineEdit>(this, "EditFieldMapName")
//   control<QPushButton>(this, "BevelButtonSA", 3)

#include <QString>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <string>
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

// The first control of that name below root, or nullptr.
template <class T = QWidget>
T* control(const QObject* root, const QString& name) {
  return root ? root->findChild<T*>(name) : nullptr;
}

template <class T = QWidget>
T* control(const QObject* root, const char* name) {
  return control<T>(root, QString::fromUtf8(name));
}

template <class T = QWidget>
T* control(const QObject* root, const std::string& name) {
  return control<T>(root, QString::fromStdString(name));
}

// Element index of the array of that name, or nullptr.
template <class T = QWidget>
T* control(const QObject* root, const QString& name, int index) {
  if (!root) return nullptr;
  for (T* w : root->findChildren<T*>(name))
    if (controlIndex(w) == index) return w;
  return nullptr;
}

template <class T = QWidget>
T* control(const QObject* root, const char* name, int index) {
  return control<T>(root, QString::fromUtf8(name), index);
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
