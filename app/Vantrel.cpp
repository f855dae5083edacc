// The program: the application object makes the main window from its stored
// definition and dispatches its events until it is closed. Command-line
// arguments are not read, nor handed to any toolkit. The exit code is Run's:
// 0 once the window is closed, not 0 when the display went away under it.
#include "Forms.h"
#include "ufVantrel.h"

int main() {
  using vantrel::Application;
  using vantrel::Form70;

  Application->Initialize();
  Application->MainFormOnTaskBar = true;
  Application->CreateForm(Form70);
  return Application->Run();
}
