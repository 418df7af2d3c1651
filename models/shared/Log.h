#pragma once
// One line of the server's log, as the server hands it to tools that show it.

#include <string>

#include "base/time/DateTime.h"
#include "models/VexlingsEntity.h"

namespace Vexlings::Models {

class Log : public VexlingsEntity {
public:
    vx::DateTime Date;
    std::string Thread;
    std::string Level;
    std::string User;
    std::string Logger;
    std::string Message;
    std::string Exception;

    static const TypeDescriptor& Describe();
};

} // namespace Vexlings::Models
