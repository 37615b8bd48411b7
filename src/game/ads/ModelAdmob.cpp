/*
 * Builds the fallback configuration by overwriting the zeros a fresh record starts with, so a
 * field added to the struct stays 0 here until it is set too.
 */
#include "game/ads/ModelAdmob.h"

ModelAdmob ModelAdmob::Default() {
    ModelAdmob m;
    m.is_show_android_admob_ads = 1;
    m.is_show_banner_admob = 1;
    m.is_show_native_admob = 0;
    m.each_level_show_ads_xen_ke = 2;
    m.type_banner = 1;
    m.start_ads_inter = 2;
    m.time_show_next_inter_ads = 45;
    m.level_start_show_no_connection = 1;
    m.is_Show_No_Connection = 1;
    m.level_show_rate = "4,10,26,56,100,186";
    m.is_show_inter_ads_by_time = 1;
    m.type_ads = 0;
    m.time_break = 60;
    return m;
}
