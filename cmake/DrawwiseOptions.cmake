# One place for the language level, warnings and Qt's strict defines; every
# target of ours links drawwise_options.
add_library(drawwise_options INTERFACE)
target_compile_features(drawwise_options INTERFACE cxx_std_20)
target_compile_options(drawwise_options INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(drawwise_options INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_FOREACH
    QT_USE_QSTRINGBUILDER
    QT_NO_CONTEXTLESS_CONNECT
    QT_DISABLE_DEPRECATED_UP_TO=0x060400)
