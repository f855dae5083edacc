/*
 * Appends each URL as text, in call order, repeats included.
 */
#include "UrlRecorder.h"

namespace vantrel::test {

void UrlRecorder::Open(const QUrl& url) { opened.push_back(url.toString()); }

}  // namespace vantrel::test
