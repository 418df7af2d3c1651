/*
 * Ties the API's JSON error names to ApiExceptionModel's members, with the two OAuth names going
 * through accessor pairs, so that a body in either style fills the same texts.
 */
#include "backend/ApiExceptionModel.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Game::ApiProxy {

const Models::TypeDescriptor& ApiExceptionModel::Describe() {
    // Built on the first call and kept from then on, so the returned reference stays valid.
    static const Models::TypeDescriptor descriptor =
        Models::TypeDescriptor::For<ApiExceptionModel>("ApiExceptionModel")
            .Field("message", &ApiExceptionModel::message)
            .Field("exceptionMessage", &ApiExceptionModel::exceptionMessage)
            .Field("exceptionType", &ApiExceptionModel::exceptionType)
            .Field("stackTrace", &ApiExceptionModel::stackTrace)
            .Field("statusCode", &ApiExceptionModel::statusCode)
            .Property("error", &ApiExceptionModel::Error, &ApiExceptionModel::SetError)
            .Property("error_description", &ApiExceptionModel::ErrorDescription, &ApiExceptionModel::SetErrorDescription)
            .Build();
    return descriptor;
}

} // namespace Vexlings::Game::ApiProxy
