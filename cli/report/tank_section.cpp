// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The tank section: the operating point and the C1 setting.
#include "cli/report/tank_section.h"

#include "cli/jobs/pi_job.h"
#include "text/escaped_text.h"
#include "text/number_text.h"
#include "text/readable_number.h"
#include "text/text_table.h"

namespace tavilo::cli::report {

namespace {

const TankRecord* OperatingPointOf(const Source& source) {
    const TankRecord& tank = source.record.tank;
    return tank.fromOperatingPoint ? &tank : nullptr;
}

template <double TankRecord::*Member>
Value OperatingPointNumber(const Source& source, std::size_t) {
    const TankRecord* tank = OperatingPointOf(source);
    return tank != nullptr ? Value::Of(tank->*Member) : Value::Absent();
}

Value ReadClass(const Source& source, std::size_t) {
    const TankRecord* tank = OperatingPointOf(source);
    return tank != nullptr ? Value::Of(tank->tubeClass) : Value::Absent();
}

double C1SettingPf(const DesignRecord& record) {
    return record.tank.SettingPf(record.results[kPiC1].number);
}

Value ReadC1Setting(const Source& source, std::size_t) {
    if (source.record.status != DesignStatus::Designed) return Value::Absent();
    return Value::Of(C1SettingPf(source.record));
}

void AppendTankText(std::string& out, const Section&, const Source& source) {
    const DesignRecord& record = source.record;
    const TankRecord& tank = record.tank;
    const bool designed = record.status == DesignStatus::Designed;
    if (!tank.fromOperatingPoint && !(designed && tank.HasPlateCapacitance())) return;

    out += "\nThe tube and the wiring\n";
    text::TextTable table;
    table.LeftAlign(1);
    if (tank.fromOperatingPoint) {
        table.AddRow({"Plate impedance", text::Significant(tank.plateOhms, 6) +
                                             " ohms = " + text::ShortestText(tank.plateVolts) +
                                             " V / (" + text::ShortestText(tank.k) + " x " +
                                             text::ShortestText(tank.plateAmps) + " A), class " +
                                             std::string(tank.tubeClass)});
    }
    if (designed && tank.HasPlateCapacitance()) {
        table.AddRow({"C1 setting", text::Decimals(C1SettingPf(record), 6) + " pF = C1 less " +
                                        text::ShortestText(tank.tubeCoutPf) +
                                        " pF tube output and " + text::ShortestText(tank.strayPf) +
                                        " pF stray"});
    }
    table.AppendTo(out);
}

}  // namespace

Section TankSection() {
    Section section{"tank", {}, AppendTankText, ""};
    // Left out of JSON when absent: a design made from a plate impedance has
    // no operating point, and one not made has no setting.
    const std::string null;
    // The inputs are echoed in CSV already, the plate impedance too (its
    // column holds the worked-out text): only k, which the class may have
    // given, needs a column of its own.
    section.fields = {
        {"operating_point/plate_v", "", "", "", OperatingPointNumber<&TankRecord::plateVolts>, 0,
         null},
        {"operating_point/plate_a", "", "", "", OperatingPointNumber<&TankRecord::plateAmps>, 0,
         null},
        {"operating_point/class", "", "", "", ReadClass, 0, null},
        {"operating_point/k", "operating_k", "", "", OperatingPointNumber<&TankRecord::k>, 0, null},
        {"operating_point/plate_ohms", "", "", "", OperatingPointNumber<&TankRecord::plateOhms>, 0,
         null},
        {"c1_setting_pf", "c1_setting_pf", "", "", ReadC1Setting, 0, null},
    };
    return section;
}

}  // namespace tavilo::cli::report
