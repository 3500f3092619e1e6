dbselect cocomo_85
mode organic
subcomponent A
dsi 10000
comp B
dsi 10000
increment 2
wsstartpoint 2
wsmilestone 2 3
wsbreakage 2 10
print details breakage.rep
print structure
