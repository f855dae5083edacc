// Start-up of the Linux program on X11: from process start to its window
// mapped and painted (the blue frame at the window's top-left pixel), the
// processor time it took to get there, and its peak resident memory, against the same window written by hand in Qt (the
// floor: what any program showing this window pays) and against a bare Qt
// window of the same size. Runs the three in turn on an Xorg dummy server of
// its own; prints medians and the ratios.
//
// The watcher holds one X connection: it hears windows map (substructure
// events on the root window) and then reads the one pixel until it is blue,
// so that watching takes little of the processors the programs start on.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CpuTime.h"
#include "Ending.h"
#include "Measure.h"
#include "Process.h"
#include "WindowTitle.h"
#include "XorgServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// X errors (a window gone between its map and our reading) are counted here
// rather than ending the process; the one connection is used by one thread.
int xErrors = 0;
int CountError(Display*, XErrorEvent*) {
  ++xErrors;
  return 0;
}

struct CloseDisplay {
  void operator()(Display* d) const { XCloseDisplay(d); }
};

class Watcher {
 public:
  explicit Watcher(const std::string& name) : display_(XOpenDisplay(name.c_str())) {
    if (!display_) return;
    XSetErrorHandler(&CountError);
    XSelectInput(display_.get(), DefaultRootWindow(display_.get()), SubstructureNotifyMask);
    utf8_ = XInternAtom(display_.get(), "UTF8_STRING", False);
    netName_ = XInternAtom(display_.get(), "_NET_WM_NAME", False);
    protocols_ = XInternAtom(display_.get(), "WM_PROTOCOLS", False);
    deleteWindow_ = XInternAtom(display_.get(), "WM_DELETE_WINDOW", False);
    XSync(display_.get(), False);
  }

  bool Ok() const { return display_ && xErrors == 0; }

  // Waits until `end` for a window titled `title` to map, then for its
  // top-left pixel to turn blue; the window, or 0 when it never did.
  Window WaitPainted(const std::string& title, Clock::time_point end) {
    Window shown = 0;
    while (!shown) {
      if (!NextEvent(end)) return 0;
      XEvent event;
      XNextEvent(display_.get(), &event);
      if (event.type == MapNotify && Title(event.xmap.window) == title) shown = event.xmap.window;
    }
    while (Clock::now() < end) {
      const int before = xErrors;
      XImage* pixel = XGetImage(display_.get(), shown, 0, 0, 1, 1, AllPlanes, ZPixmap);
      const bool blue = pixel && XGetPixel(pixel, 0, 0) == 0x0000FF;
      if (pixel) XDestroyImage(pixel);
      if (blue) return shown;
      if (xErrors != before) return 0;  // gone
      std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    return 0;
  }

  // Asks the window to close (WM_DELETE_WINDOW), as its close box does.
  bool RequestClose(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols_;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow_);
    event.xclient.data.l[1] = CurrentTime;
    const int before = xErrors;
    const Status sent = XSendEvent(display_.get(), window, False, NoEventMask, &event);
    XSync(display_.get(), False);
    return sent != 0 && xErrors == before;
  }

  // Forgets the events of windows already gone.
  void Drain() {
    XSync(display_.get(), False);
    while (XPending(display_.get()) > 0) {
      XEvent event;
      XNextEvent(display_.get(), &event);
    }
  }

 private:
  // True when an event is queued before `end`.
  bool NextEvent(Clock::time_point end) {
    while (XPending(display_.get()) == 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (left <= 0) return false;
      pollfd ready{ConnectionNumber(display_.get()), POLLIN, 0};
      if (poll(&ready, 1, static_cast<int>(left)) < 0) return false;
    }
    return true;
  }

  std::string Title(Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display_.get(), window, netName_, 0, 256, False, utf8_, &type, &format,
                                          &count, &after, &data);
    std::string title;
    if (status == Success && data && format == 8) title.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    return title;
  }

  std::unique_ptr<Display, CloseDisplay> display_;
  Atom utf8_ = None, netName_ = None, protocols_ = None, deleteWindow_ = None;
};

struct Run {
  double milliseconds = -1;
  double cpuMilliseconds = -1;
  double peakMegabytes = -1;
  vantrel::bench::Ending ending;
};

Run StartOnce(Watcher& watcher, const std::string& program, const std::string& display) {
  Run run;
  watcher.Drain();
  const Clock::time_point start = Clock::now();
  // The toolkit's notices would drown the figures.
  const pid_t pid = vantrel::test::Spawn({program}, {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"},
                                         {"/dev/null", "/dev/null", "/dev/null"});
  if (pid < 0) return run;
  const Window window = watcher.WaitPainted(vantrel::test::kWindowTitle, start + std::chrono::seconds(30));
  const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  run.cpuMilliseconds = vantrel::bench::CpuMilliseconds(pid);
  run.ending = vantrel::bench::EndProgram(pid, [&] { return window && watcher.RequestClose(window); });
  if (!window) {
    std::fprintf(stderr, "%s: no painted window within 30 s\n", program.c_str());
    return run;
  }
  if (run.ending.exit.peakKilobytes < 0 || run.cpuMilliseconds < 0) return run;
  run.milliseconds = elapsed;
  run.peakMegabytes = static_cast<double>(run.ending.exit.peakKilobytes) / 1024.0;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <vantrel> <hand-written Qt window> <bare Qt window> [runs]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 4 ? std::atoi(argv[4]) : 10;
  std::string error;
  const auto server = vantrel::x11::test::XorgServer::StartDummy(error);
  if (!server) {
    std::fprintf(stderr, "no Xorg dummy server: %s\n", error.c_str());
    return 1;
  }
  Watcher watcher(server->DisplayName());
  if (!watcher.Ok()) {
    std::fprintf(stderr, "no connection to the Xorg dummy server\n");
    return 1;
  }
  struct Program {
    const char* label;
    const char* path;
    std::vector<double> time, cpu, memory;
    vantrel::bench::EndingCounts endings;
  };
  Program programs[] = {{"vantrel", argv[1], {}, {}, {}, {}},
                        {"hand-written Qt window", argv[2], {}, {}, {}, {}},
                        {"bare Qt window", argv[3], {}, {}, {}, {}}};
  constexpr std::size_t kPrograms = std::size(programs);
  for (int i = 0; i < runs; ++i)
    for (std::size_t turn = 0; turn < kPrograms; ++turn) {
      Program& p = programs[vantrel::bench::InTurn(i, turn, kPrograms)];
      std::this_thread::sleep_for(vantrel::bench::kSettle);
      const Run run = StartOnce(watcher, p.path, server->DisplayName());
      p.endings.Add(run.ending);
      if (run.milliseconds < 0) {
        std::fprintf(stderr, "%s did not show its window\n", p.label);
        return 1;
      }
      p.time.push_back(run.milliseconds);
      p.cpu.push_back(run.cpuMilliseconds);
      p.memory.push_back(run.peakMegabytes);
    }
  std::printf("Start-up to the first painted frame on X11 (Xorg dummy), median of %d runs each\n", runs);
  vantrel::bench::PrintStartups(programs);
  vantrel::bench::PrintEndings(programs);
  return 0;
}
