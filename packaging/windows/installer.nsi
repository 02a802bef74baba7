; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer of Tarnwick LR, made by scripts/windows with NSIS. It installs for all
; users (when run with the rights to) or for the current user only (/AllUsers, /CurrentUser on
; the command line, or the first page), adds Start menu entries for the program and for a command
; prompt with tarnwick-calc, and, if chosen, a desktop shortcut (/Desktop) and the program's
; folder on the user's PATH (/Path). It registers an uninstaller that removes every file, key and
; PATH entry it made.
;
; Defined by makensis -D...: VERSION, STAGE (the folder with the files), OUTFILE,
; INFORMATION_FILE (the licences' summary, shown before installing), INSTALL_FILES and
; UNINSTALL_FILES (the File and Delete lines for the files in STAGE).

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define PRODUCT "Tarnwick LR"
!define PUBLISHER "Tarnwick"
!define HOMEPAGE "https://tarnwick.example"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnwick LR"
!define SETTINGS_KEY "Software\Tarnwick\Tarnwick LR"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
; The uninstaller finds the mode it was installed in by where this value is.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include x64.nsh
!include FileFunc.nsh
!include Sections.nsh
!include StrFunc.nsh
!include WinMessages.nsh
${StrRep}
${UnStrRep}

!define MUI_ICON "${STAGE}\tarnwick-lr.ico"
!define MUI_UNICON "${STAGE}\tarnwick-lr.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\tarnwick-lr.exe"

; The licences need no acceptance: the page informs, and Next goes on.
!define MUI_PAGE_HEADER_TEXT "Licences"
!define MUI_PAGE_HEADER_SUBTEXT "What you may do with ${PRODUCT} and the libraries it comes with."
!define MUI_LICENSEPAGE_TEXT_TOP "Nothing here asks you to agree to anything."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "These texts are also installed, in the licenses folder."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${INFORMATION_FILE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright 2007-2026 Tarnwick. GPL-3.0-or-later."

Section "${PRODUCT}" SectionProgram
    SectionIn RO
    SetOutPath "$INSTDIR"
    !include "${INSTALL_FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\tarnwick-lr.exe" "" \
        "$INSTDIR\tarnwick-lr.exe" 0
    ; A command prompt in the program's folder, where tarnwick-calc runs as it is.
    CreateShortcut "$SMPROGRAMS\${PRODUCT} command line.lnk" "$SYSDIR\cmd.exe" \
        '/k "tarnwick-calc.exe --help"' "$INSTDIR\tarnwick-calc.exe" 0

    ; The entry in Apps & features.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "${HOMEPAGE}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarnwick-lr.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
        '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
        '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${ESTIMATED_SIZE_KB}
SectionEnd

Section /o "Desktop shortcut" SectionDesktop
    CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\tarnwick-lr.exe" "" \
        "$INSTDIR\tarnwick-lr.exe" 0
SectionEnd

; The program's folder at the end of the current user's PATH, once. A PATH as long as NSIS's
; strings may have come back cut short, and is left as it is rather than written back cut.
Section /o "Add to PATH" SectionPath
    ClearErrors
    ReadRegStr $0 HKCU "Environment" "Path"
    StrLen $1 "$0;$INSTDIR"
    ${If} $1 >= ${NSIS_MAX_STRLEN}
        DetailPrint "Your PATH is too long to change here: add $INSTDIR to it yourself."
        Return
    ${EndIf}
    ${StrRep} $1 ";$0;" ";$INSTDIR;" ""
    ${If} $1 != ";$0;"
        Return
    ${EndIf}
    ${If} $0 == ""
        StrCpy $0 "$INSTDIR"
    ${Else}
        StrCpy $0 "$0;$INSTDIR"
    ${EndIf}
    WriteRegExpandStr HKCU "Environment" "Path" "$0"
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
SectionEnd

; Design-file associations (the file type, its icon and "Open with") go here, as a section of
; their own, with their removal in the uninstaller's section below.

; /Desktop and /Path on the command line choose the desktop shortcut and the PATH entry, for
; silent installs.
Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "${PRODUCT} needs 64-bit Windows." /SD IDOK
        Abort
    ${EndIf}
    !insertmacro MULTIUSER_INIT
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/Desktop" $1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${SectionDesktop}
    ${EndIf}
    ClearErrors
    ${GetOptions} $0 "/Path" $1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${SectionPath}
    ${EndIf}
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "The program and its command-line tool."
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "A shortcut on the desktop."
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionPath} \
        "The program's folder on your PATH, so that tarnwick-calc runs in any command prompt."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; Removes only what the installer put there, so that nothing of the user's in the same folder
; goes with it; the folder itself goes once it is empty.
Section "Uninstall"
    !include "${UNINSTALL_FILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$SMPROGRAMS\${PRODUCT} command line.lnk"
    Delete "$DESKTOP\${PRODUCT}.lnk"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ; The Design window's settings, kept by QSettings under the organisation's key.
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKCU "Software\Tarnwick"
    Call un.RemoveFromPath
SectionEnd

; Takes the program's folder out of the current user's PATH wherever it stands in it, and
; leaves every other entry as it was.
Function un.RemoveFromPath
    ReadRegStr $0 HKCU "Environment" "Path"
    StrLen $1 "$0"
    ${If} $0 == ""
    ${OrIf} $1 >= ${NSIS_MAX_STRLEN}
        Return
    ${EndIf}
    ${UnStrRep} $1 ";$0;" ";$INSTDIR;" ";"
    ${If} $1 == ";$0;"
        Return
    ${EndIf}
    ; Without the semicolons put around it above.
    StrCpy $1 $1 "" 1
    StrCpy $1 $1 -1
    ${If} $1 == ""
        DeleteRegValue HKCU "Environment" "Path"
    ${Else}
        WriteRegExpandStr HKCU "Environment" "Path" "$1"
    ${EndIf}
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
FunctionEnd
