// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Loading the analysis module.
#include "app/analysis_module.h"

#include <array>
#include <string_view>

#include "platform/dialog_host.h"

namespace tavilo::app {

namespace {

// Where the module is: installed beside the program's libraries (relative to
// the program's folder), else where the build made it.
constexpr std::array<std::string_view, 2> kModulePaths{TAVILO_ANALYSIS_MODULE_INSTALLED,
                                                       TAVILO_ANALYSIS_MODULE_BUILT};

}  // namespace

const ui::NetworkAnalyst* AnalysisModule::Load() const {
    if (!tried_) {
        tried_ = true;
        void* entry = platform::WindowSystem::Current().FindModuleFunction(
            kModulePaths, ui::kNetworkAnalystEntryName, &error_);
        if (entry != nullptr) {
            analyst_ = reinterpret_cast<ui::NetworkAnalystEntry>(entry)();
        }
    }
    return analyst_;
}

ui::AnalysisDocument AnalysisModule::Analyze(const ui::AnalysisRequest& request) const {
    if (const ui::NetworkAnalyst* analyst = Load()) return analyst->Analyze(request);
    ui::AnalysisDocument document;
    document.message = "The analysis could not be loaded: " + error_;
    return document;
}

std::optional<std::string> AnalysisModule::SaveFile(const std::string& path,
                                                    const std::string& bytes) const {
    if (const ui::NetworkAnalyst* analyst = Load()) return analyst->SaveFile(path, bytes);
    return "the analysis could not be loaded: " + error_;
}

}  // namespace tavilo::app
