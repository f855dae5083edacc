#pragma once
// The main window made as the program makes it, from the stored definition,
// over a recording backend and fake platform services.

#include <gtest/gtest.h>

#include "Forms.h"
#include "FakeBackend.h"
#include "FakePlatform.h"
#include "ufVantrel.h"

namespace vantrel::test {

class Form70Test : public ::testing::Test {
 protected:
  Form70Test() { app.CreateForm(form); }

  // The control of that name, of that class.
  template <class T>
  T& Control(const std::string& name) {
    auto* c = dynamic_cast<T*>(form->FindComponent(name));
    if (!c) throw std::runtime_error("no control " + name);
    return *c;
  }

  FakePlatform& platform = ResetPlatform();
  FakeDisplayService& display = platform.display;
  std::vector<UrlCall>& urlCalls = platform.urlCalls;
  FakeBackend backend;
  TApplication app{backend};
  TForm70* form = nullptr;
};

}  // namespace vantrel::test
