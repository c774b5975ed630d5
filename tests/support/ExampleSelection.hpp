#pragma once
// The example selection file of two albums, as the program writes it.

inline const char* const kExample =
    "Trackloom Config\r\nPATH=/music/Album One/\r\nNAME=Music_Album One\r\nFLAGS=1\r\n"
    "SONG_TRACK=00001,01 First Song.mp3\r\nSONG_FLAGS=0x00000001\r\nSONG_TRACK=00002,02 Second Song.mp3\r\n"
    "SONG_FLAGS=0x00000000\r\nSONG_TRACK=00003,03 Third Song.mp3\r\nSONG_FLAGS=0x00000001\r\nNEXT\r\n"
    "PATH=/music/Live Set/\r\nNAME=Music_Live Set\r\nFLAGS=0\r\nSONG_TRACK=00007,Encore.mp3\r\n"
    "SONG_FLAGS=0x00000001\r\nNEXT\r\n";
