/*
 * Keeps the live captures as a linked stack: the constructor makes a capture the innermost and the
 * destructor restores the previous one, so captures must die in reverse order. An outer capture
 * misses lines reported meanwhile.
 */
#include "engine/assets/template_report_capture.h"

#include "engine/platform/log.h"

namespace Vantoro::Engine {
namespace {

TemplateReportCapture*& Innermost() {
    static TemplateReportCapture* capture = nullptr;
    return capture;
}

}  // namespace

TemplateReportCapture::TemplateReportCapture() : outer_(Innermost()) { Innermost() = this; }

TemplateReportCapture::~TemplateReportCapture() { Innermost() = outer_; }

void TemplateReportCapture::Report(std::string line) {
    Log::Warning("TemplateLibrary::Load", "{}", line);
    if (TemplateReportCapture* capture = Innermost()) capture->lines_.push_back(std::move(line));
}

}  // namespace Vantoro::Engine
