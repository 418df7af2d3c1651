#include "models/shared/Log.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

const TypeDescriptor& Log::Describe() {
    using L = Log;
    static const TypeDescriptor descriptor = TypeDescriptor::For<L>("Log")
                                                 .Base<VexlingsEntity>()
                                                 .Field("Date", &L::Date)
                                                 .Field("Thread", &L::Thread)
                                                 .Field("Level", &L::Level)
                                                 .Field("User", &L::User)
                                                 .Field("Logger", &L::Logger)
                                                 .Field("Message", &L::Message)
                                                 .Field("Exception", &L::Exception)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models
