estcomment first estimate
estcreate E2
estcreate E3
estcreate E4
estcreate E5
estcreate E6
estcreate E7
estcreate E8
estcreate E9
estcreate E10
dbselect cocomo_85
estid E-10
mode embedded
estselect E2
print names names.rep
print names ps.rep ps
