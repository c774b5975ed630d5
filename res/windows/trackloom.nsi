; The Trackloom installer: the program folder of build/windows/dist, a Start menu
; entry and an uninstaller. scripts/windows.sh runs makensis with
;   -DVERSION=<version> -DDIST=<program folder> -DOUTFILE=<installer path>
;   -DINSTALL_LIST=<the File lines> -DUNINSTALL_LIST=<the Delete and RMDir lines>
; Both lists are made from the program folder when the installer is built, so the uninstaller
; removes exactly the files the installer wrote, and a user's own files in the folder stay.
; A 64-bit installer for the 64-bit program; it needs no 32-bit layer (WOW64) to run.
Target amd64-unicode
SetCompressor /SOLID lzma

!define APP "Trackloom"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APP}"
InstallDirRegKey HKLM "Software\Wrenfold\${APP}" "InstallDir"
RequestExecutionLevel admin
Icon "${DIST}\trackloom.ico"
UninstallIcon "${DIST}\trackloom.ico"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${APP}"
VIAddVersionKey "CompanyName" "Wrenfold"
VIAddVersionKey "FileDescription" "${APP} installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Wrenfold"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Install"
  SetShellVarContext all
  !include "${INSTALL_LIST}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\${APP}"
  ; A shortcut starts in the folder of $OUTDIR. Trackloom's Load, Save and Add Music open in the
  ; current folder, so the program starts in its user's Documents, never in Program Files, which a
  ; user cannot write; the shell expands the variable for whoever starts it.
  StrCpy $OUTDIR "%USERPROFILE%\Documents"
  CreateShortcut "$SMPROGRAMS\${APP}\${APP}.lnk" "$INSTDIR\trackloom.exe"
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\${APP}\Uninstall ${APP}.lnk" "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "Software\Wrenfold\${APP}" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Wrenfold"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\trackloom.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what the installer put there, file by file, then its folders where they are empty;
; the user's settings, playlists and any file of theirs in the install folder stay.
Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${APP}\${APP}.lnk"
  Delete "$SMPROGRAMS\${APP}\Uninstall ${APP}.lnk"
  RMDir "$SMPROGRAMS\${APP}"
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Wrenfold\${APP}"
  DeleteRegKey /ifempty HKLM "Software\Wrenfold"
SectionEnd
