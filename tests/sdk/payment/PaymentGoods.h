#pragma once

// The goods the payment server answers with on the web route: two packages, shown by the web host's list
// and result pages (under h5/mall and h5/result).
namespace PaymentGoods {

inline constexpr const char* kWebRoute =
    R"({"ret":0,"first_save_flag":0,"mall_url":"h5/mall","result_url":"h5/result",
  "product_list":[
    {"name":"gems","price":"600","num":"60","productid":"com.quenmar.gem60"},
    {"name":"gems","price":"3000","num":"300","productid":"com.quenmar.gem300"}],
  "mp_info":{}})";

} // namespace PaymentGoods
