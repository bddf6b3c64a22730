#include "data/Models.h"

#include "platform/io/JsonRecord.h"

nlohmann::ordered_json BaseModel::ToJson() const { return JsonRecord::detail::WriteValue(*this); }
nlohmann::ordered_json UnitModel::ToJson() const { return JsonRecord::detail::WriteValue(*this); }
nlohmann::ordered_json EyeModel::ToJson() const { return JsonRecord::detail::WriteValue(*this); }
nlohmann::ordered_json OuterModel::ToJson() const { return JsonRecord::detail::WriteValue(*this); }
nlohmann::ordered_json DecorationModel::ToJson() const { return JsonRecord::detail::WriteValue(*this); }
