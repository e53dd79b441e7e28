include("${CMAKE_CURRENT_LIST_DIR}/MorvantTargets.cmake")

# The targets name MinGW's import library. Microsoft's tools need the one beside it.
if(WIN32 AND NOT MINGW)
    get_target_property(_morvant_configs Morvant::Morvant IMPORTED_CONFIGURATIONS)
    foreach(_morvant_config IN LISTS _morvant_configs)
        set_property(TARGET Morvant::Morvant PROPERTY
            IMPORTED_IMPLIB_${_morvant_config} "${CMAKE_CURRENT_LIST_DIR}/../../Morvant.lib")
    endforeach()
    unset(_morvant_configs)
endif()
