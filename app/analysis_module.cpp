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

const ui::AnalysisWindowMaker* AnalysisModule::Load() const {
    if (!tried_) {
        tried_ = true;
        void* entry = platform::WindowSystem::Current().FindModuleFunction(
            kModulePaths, ui::kAnalysisModuleEntryName, &error_);
        if (entry != nullptr) {
            maker_ =
                reinterpret_cast<ui::AnalysisModuleEntry>(entry)(&platform::WindowSystem::Current);
        }
    }
    return maker_;
}

std::unique_ptr<ui::AnalysisWindow> AnalysisModule::MakeWindow(platform::Dialog* parent,
                                                               std::string* error) const {
    if (const ui::AnalysisWindowMaker* maker = Load()) return maker->MakeWindow(parent, error);
    *error = error_;
    return nullptr;
}

}  // namespace tavilo::app
