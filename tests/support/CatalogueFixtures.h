#pragma once
// Small catalogue texts for tests and benchmarks: vehicle rows with a chosen gear count and
// stage rows with a chosen ID, in the shipped format.

#include <string>

namespace testing_support {

inline std::string VehicleRow(const std::string& id, int gears, bool forSale = true) {
    std::string line = id + "\tEn,Ja,Kr,Kan,Han,Pt,Ru\tLIGHT\t" + (forSale ? "True" : "False") +
                       "\t1000\t500\t6500\tFalse\t1\t0\t" + std::to_string(gears) + "\t4.1";
    for (int g = 1; g <= 8; ++g) line += g <= gears ? "\t3,3.2" : "\t";
    return line + "\t70,160\t1,1.5\t30,120\t4000,4600\tBullet_Small\n";
}

inline std::string StageRow(const std::string& id) {
    return id + "\tField_Suburb\tSUNSET\tEnemy_Hatchback\t1\t2\t100\t150\t220\t320"
                "\t20,100,150,120,120\t19.4,150,230,180,180\t18.8,220,330,260,260\t18.2,320,480,380,380\n";
}

// n stages "S_001" … in order.
inline std::string StageList(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) {
        std::string number = std::to_string(i);
        text += StageRow("S_" + std::string(number.size() < 3 ? 3 - number.size() : 0, '0') + number);
    }
    return text;
}

}  // namespace testing_support
